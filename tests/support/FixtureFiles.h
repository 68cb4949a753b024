#pragma once
// The committed test files below tests/fixtures/ (files made once by other tools), read whole.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Kavra::Testing {

/// The bytes of tests/fixtures/<relative>; empty when the file is missing.
inline std::vector<std::uint8_t> ReadFixtureFile(const std::string& relative)
{
    std::ifstream file(std::string(KAVRA_TEST_FIXTURES) + "/" + relative, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace Kavra::Testing
