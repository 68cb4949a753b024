#pragma once
// The committed files below tests/fixtures/: files made once by standard tools, and the
// tables of what those tools reported about them (whitespace-separated words, one record a
// line, '#' starting a comment line).

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace test {

/// The path of a fixture given relative to tests/fixtures/.
inline std::filesystem::path FixturePath(const std::string& relative)
{
    return std::filesystem::path(KAVRA_TEST_FIXTURES) / relative;
}

/// The whole fixture; empty when it cannot be read.
inline std::vector<std::uint8_t> ReadFixture(const std::string& relative)
{
    std::ifstream in(FixturePath(relative), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The records of a fixture table, each split into its words; empty when it cannot be read.
inline std::vector<std::vector<std::string>> ReadFixtureTable(const std::string& relative)
{
    std::ifstream in(FixturePath(relative));
    std::vector<std::vector<std::string>> records;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        records.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
    }
    return records;
}

} // namespace test
