// The words the pocketbook's sheets show are written as the rest of the game writes them: the
// statistics labels and the partners' icons in Japanese, no partner in Latin letters.

#include "pocketbookart/PocketbookArt.h"

#include "game/PocketbookSprites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

bool HasLatinLetter(const std::u32string& text)
{
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); });
}

TEST(PocketbookArt, EveryStatisticsLabelAndPartnerIconIsWrittenInJapanese)
{
    for (int label = 0; label < pocketbook::kStatisticsLabels; ++label) {
        const std::u32string text = pocketbookart::StatisticsLabelText(label);
        EXPECT_FALSE(text.empty()) << "label " << label;
        EXPECT_FALSE(HasLatinLetter(text)) << "label " << label;
    }
    for (int partner = 0; partner < 4; ++partner) {
        const std::u32string text = pocketbookart::PartnerIconText(partner);
        EXPECT_FALSE(text.empty()) << "partner " << partner;
        EXPECT_FALSE(HasLatinLetter(text)) << "partner " << partner;
    }
}

} // namespace
