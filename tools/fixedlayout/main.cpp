// fixedlayout: prints the Lua fields of a fixed floor made from an ASCII picture.
//
//   fixedlayout [-o OUT.lua] PICTURE.txt
//
// The input holds the floor picture (rows of the legend in FixedLayoutEncoder.h), then, after
// a blank line each, any number of tile layers: one row of whitespace-separated tile numbers
// per picture row (-1 for no tile). Lines starting with ";" are comments.
#include "fixedlayout/FixedLayoutEncoder.h"
#include "options/OptionParser.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    std::string input, output;
    tooloptions::OptionParser parser("fixedlayout",
                                     "Encodes an ASCII floor picture and its tile layers into a fixed floor's texts.");
    parser.Value("-o", "OUT.lua", "the Lua fields to write (default the standard output)",
                 [&](const std::string& value) { output = value; })
        .Operands("PICTURE.txt", [&](const std::string& file) { input = file; });
    if (auto exitCode = parser.Parse(argc, argv))
        return *exitCode;
    if (input.empty())
        return parser.Fail("no picture file");
    std::ifstream file(input);
    if (!file) {
        std::cerr << "fixedlayout: cannot read " << input << "\n";
        return 1;
    }
    std::vector<std::string> picture;
    std::vector<std::vector<std::int32_t>> layers;
    std::string line;
    int lineNumber = 0;
    int block = 0; // 0 the picture, n the layer n
    bool blockHasRows = false;
    while (std::getline(file, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] == ';')
            continue;
        if (line.empty()) {
            if (blockHasRows) {
                ++block;
                blockHasRows = false;
            }
            continue;
        }
        blockHasRows = true;
        if (block == 0) {
            picture.push_back(line);
            continue;
        }
        if (layers.size() < static_cast<std::size_t>(block))
            layers.emplace_back();
        std::istringstream numbers(line);
        std::int32_t tile = 0;
        while (numbers >> tile)
            layers.back().push_back(tile);
        if (!numbers.eof()) {
            std::cerr << "fixedlayout: " << input << ":" << lineNumber << ": layer " << block
                      << " holds something other than tile numbers\n";
            return 1;
        }
    }
    fixedlayout::FixedLayoutTexts texts;
    std::string error;
    if (!fixedlayout::FixedLayoutEncoder::Encode(picture, layers, texts, error)) {
        std::cerr << "fixedlayout: " << error << "\n";
        return 1;
    }
    std::ostringstream lua;
    lua << "level_elements = \"" << texts.levelElements << "\",\n";
    lua << "room_types = {\n";
    for (const std::string& room : texts.roomTypes)
        lua << "    \"" << room << "\",\n";
    lua << "},\n";
    lua << "-- each layer's base64str, in layer order\n";
    lua << "layer_base64str = {\n";
    for (const std::string& layer : texts.layers)
        lua << "    \"" << layer << "\",\n";
    lua << "},\n";
    if (output.empty()) {
        std::cout << lua.str();
        return 0;
    }
    std::ofstream out(output, std::ios::binary);
    out << lua.str();
    if (!out) {
        std::cerr << "fixedlayout: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
