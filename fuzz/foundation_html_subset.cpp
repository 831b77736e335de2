// Feeds arbitrary bytes to the formatted-text parser and layout. The first two
// bytes choose the rectangle's width and height and the default alignment; the
// rest is the text. The layout is measured with fixed character cells, then
// every link is hit-tested and hovered and the text drawn.
//
// Whatever the input: every placed run holds text, the placed characters are
// the parsed ones in order (blanks dropped at wraps and line ends aside), and
// a hit test at a link run finds a link run there.

#include "foundation/html_drawer.h"
#include "foundation/html_fixed_measurer.h"
#include "foundation/html_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class CountingPainter : public HtmlPainter {
public:
    std::size_t bytes = 0;
    void DrawRun(const CHTMLFont&, const HtmlRect&, std::string_view text) override { bytes += text.size(); }
};

[[noreturn]] void fail(const char* what, std::string_view text)
{
    std::fprintf(stderr, "%s\n---\n%.*s\n---\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The parsed characters without line breaks and blanks, which wrapping may drop.
std::string visible(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (!is_blank(c))
            out.push_back(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int width = 1 + (data[0] & 0x7F) * 4;
    const int height = (data[0] & 0x80) ? 200 : 0;
    const auto alignment = static_cast<std::uint16_t>(data[1] % 3);
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

    std::string parsed;
    for (const CHTMLAtom& atom : html_parse(text, CHTMLFont(), alignment))
        parsed += visible(atom.m_text);

    HtmlFixedMeasurer measurer;
    CHTMLDrawer drawer;
    drawer.Layout(measurer, text, CHTMLFont(), HtmlRect{0, 0, width, height}, alignment);

    std::string placed;
    int links = 0;
    for (const CHTMLAtom& atom : drawer.Atoms()) {
        if (atom.m_text.empty())
            fail("a placed run is empty", text);
        if (atom.m_line == kHtmlNoLine)
            continue;
        placed += visible(atom.m_text);
        links += !atom.m_link.empty();
    }
    if (placed != parsed)
        fail("placed characters differ from the parsed ones", text);
    if (links != drawer.GetLinkCount())
        fail("link count differs from the link runs", text);

    for (const CHTMLAtom& atom : drawer.Atoms()) {
        if (atom.m_link.empty() || atom.m_rect.IsEmpty())
            continue;
        const HtmlPoint point{atom.m_rect.left, atom.m_rect.top};
        const CHTMLAtom* hit = drawer.HitTest(point);
        if (hit == nullptr || hit->m_link.empty() || !hit->m_rect.Contains(point))
            fail("a link run is not found under its corner", text);
        HtmlRect changed;
        drawer.SetHoverLink(hit, changed);
    }
    CountingPainter painter;
    drawer.Draw(painter, 0x0000FF, true);
    return 0;
}
