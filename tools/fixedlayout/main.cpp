// fixedlayout <picture.txt>: prints the Lua fields of a fixed floor made from the picture.
//
// The input holds the floor picture (rows of the legend in FixedLayoutEncoder.h), then, after
// a blank line each, any number of tile layers: one row of whitespace-separated tile numbers
// per picture row (-1 for no tile). Lines starting with ";" are comments.
#include "fixedlayout/FixedLayoutEncoder.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: fixedlayout <picture.txt>\n";
        return 2;
    }
    std::ifstream file(argv[1]);
    if (!file) {
        std::cerr << "fixedlayout: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::vector<std::string> picture;
    std::vector<std::vector<std::int32_t>> layers;
    std::string line;
    int block = 0; // 0 the picture, n the layer n
    bool blockHasRows = false;
    while (std::getline(file, line)) {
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
            std::cerr << "fixedlayout: layer " << block - 1 << " holds something other than tile numbers\n";
            return 1;
        }
    }
    fixedlayout::FixedLayoutTexts texts;
    std::string error;
    if (!fixedlayout::FixedLayoutEncoder::Encode(picture, layers, texts, error)) {
        std::cerr << "fixedlayout: " << error << "\n";
        return 1;
    }
    std::cout << "level_elements = \"" << texts.levelElements << "\",\n";
    std::cout << "room_types = {\n";
    for (const std::string& room : texts.roomTypes)
        std::cout << "    \"" << room << "\",\n";
    std::cout << "},\n";
    std::cout << "layer_base64str = {\n";
    for (const std::string& layer : texts.layers)
        std::cout << "    \"" << layer << "\",\n";
    std::cout << "},\n";
    return 0;
}
