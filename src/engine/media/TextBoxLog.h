#pragma once
// A record of where the texts of a screen are drawn, for checks of whole screens: while a log
// is installed, every text a bitmap font draws adds the box its glyphs cover, and every label
// drawn as a picture (a panel's caption, a key icon, a banner plate) adds the box of its
// picture, each on the screen (through the drawer's transform), with its bytes and alpha.
// Nothing is recorded while none is installed.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Kavra::Graphics {
class IKavraSpriteDraw;
struct KaRectF;
} // namespace Kavra::Graphics

namespace Kavra::FontLib {

/// The box one drawn text covers.
struct DrawnTextBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float alpha = 1;
    std::string text; ///< its bytes (Shift-JIS), up to the part drawn
    /// Not a text but a panel drawn over what was drawn before it: the texts it holds whole are
    /// hidden under it.
    bool cover = false;
    /// A label drawn as a picture (NoteLabel) rather than a font's text.
    bool picture = false;
};

class TextBoxLog {
public:
    /// Makes `log` the one that records (null: recording stops). Not owned.
    static void Install(TextBoxLog* log);
    /// Adds a box to the installed log, when there is one.
    static void Note(DrawnTextBox box);
    /// Whether a log records, so that the fonts gather boxes only then.
    static bool Recording();
    /// Adds the box a label drawn as a picture covers: `destination` under the drawer's
    /// transform, the drawer's alpha, `name` its text (Shift-JIS). Nothing while none records.
    static void NoteLabel(const Graphics::IKavraSpriteDraw& drawer, const Graphics::KaRectF& destination,
                          const char* name);
    /// Adds a panel drawn (nearly) opaque over the rectangle: texts drawn before it and lying
    /// wholly inside it are hidden. Nothing while none records.
    static void NoteCover(const Graphics::IKavraSpriteDraw& drawer, const Graphics::KaRectF& rectangle);
    /// The box on the screen of (left, top)-(right, bottom) drawn under the drawer's transform.
    static void ToScreen(const Graphics::IKavraSpriteDraw& drawer, DrawnTextBox& box);

    /// The boxes noted since the last call, oldest first.
    std::vector<DrawnTextBox> Take();

private:
    std::mutex mutex_;
    std::vector<DrawnTextBox> boxes_;
};

/// What is wrong with the texts of one drawn screen of the size: a line for each text that
/// leaves the screen, for each two texts whose boxes overlap (by more than a pixel each way),
/// and for each picture that a font's text beside it on its line touches (less than two
/// pixels between them: a key's picture runs into its label). Texts drawn with alpha below 0.1 or hidden under a later panel are not seen; a text
/// drawn again within 4 pixels of itself is its shadow, not a second text.
std::vector<std::string> TextBoxProblems(const std::vector<DrawnTextBox>& boxes, float width, float height);

} // namespace Kavra::FontLib
