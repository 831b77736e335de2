/*
 * Turns the HTML subset into runs. Parser::Run scans for the next "<"…">" pair and emits the text
 * before it as an atom carrying the current font, alignment and link. It then lets ApplyTag change
 * that state, so each atom records the settings in force when its text began. Line-breaking tags
 * add a "\r\n" atom, and m_atLineStart keeps paragraph and centre tags from adding a second break
 * at a line start. Font tags push the previous font on a stack that the closing tag pops. The free
 * helpers decode entities, split attribute text and read sizes for the parser.
 */
#include "foundation/html_parser.h"

#include "foundation/c_number_scan.h"
#include "foundation/html_colour.h"
#include "foundation/html_text.h"

#include <climits>
#include <cstdint>

namespace {

bool is_space_or_tab(char c)
{
    return c == ' ' || c == '\t';
}

// The character an entity name stands for, or 0 for a name that is unknown.
char entity_character(std::string_view name)
{
    if (html_equal_ignoring_case(name, "quot"))
        return '"';
    if (html_equal_ignoring_case(name, "lt"))
        return '<';
    if (html_equal_ignoring_case(name, "gt"))
        return '>';
    if (html_equal_ignoring_case(name, "amp"))
        return '&';
    return 0;
}

// The sum of the current size and a relative step is formed in 64 bits so it cannot overflow; this
// clamps it back into the int range before SetHTMLSize.
int saturated(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Walks a text left to right, turning runs of text into atoms and applying tags.
class Parser {
public:
    Parser(const CHTMLFont& base_font, std::uint16_t default_alignment)
        : m_font(base_font), m_defaultAlignment(default_alignment), m_alignment(default_alignment)
    {
    }

    std::vector<CHTMLAtom> Run(std::string_view text)
    {
        std::size_t pos = 0;
        for (;;) {
            const std::size_t open = text.find('<', pos);
            if (open == std::string_view::npos)
                break;
            // A "<" with no later ">" ends the tag scan, so it and everything after it is taken as
            // plain text by the final AddText.
            const std::size_t close = text.find('>', open);
            if (close == std::string_view::npos)
                break;
            // Only text that produced an atom clears m_atLineStart; an empty stretch between two
            // tags leaves it set, so "<p><p>" at the start breaks no line.
            if (AddText(text.substr(pos, open - pos)))
                m_atLineStart = false;
            // The tag is applied before the break atom is added, so the "\r\n" atom already
            // carries the alignment, font and link the tag set.
            const bool line_break = ApplyTag(html_trim(text.substr(open + 1, close - open - 1)));
            pos = close + 1;
            if (line_break) {
                AddAtom("\r\n");
                m_atLineStart = true;
            }
        }
        // Text after the last tag, or the whole text when no tag closes; AddText adds nothing when
        // it is empty.
        AddText(text.substr(pos));
        return std::move(m_atoms);
    }

private:
    // A text atom from a non-empty run; false when the run was empty.
    bool AddText(std::string_view run)
    {
        if (run.empty())
            return false;
        AddAtom(html_decode_entities(run));
        return true;
    }

    // Each atom takes the font, alignment and link in force at the moment it is made; later tags
    // change only the parser's state.
    void AddAtom(std::string text)
    {
        CHTMLAtom atom;
        atom.m_text = std::move(text);
        atom.m_font = m_font;
        atom.m_alignment = m_alignment;
        atom.m_link = m_link;
        m_atoms.push_back(std::move(atom));
    }

    // Applies one trimmed tag; true when it breaks the line.
    bool ApplyTag(std::string_view tag)
    {
        // The chain is tried top to bottom and the first match wins; is compares the whole trimmed
        // tag, starts only its leading letters, which lets tags with attributes such as "p
        // align=right" or "font size=2" match.
        const auto is = [tag](std::string_view name) { return html_equal_ignoring_case(tag, name); };
        const auto starts = [tag](std::string_view prefix) { return html_starts_ignoring_case(tag, prefix); };
        if (is("b") || is("strong")) {
            m_font.m_bold = true;
        } else if (is("/b") || is("/strong")) {
            m_font.m_bold = false;
        } else if (is("i") || is("em")) {
            m_font.m_italic = true;
        } else if (is("/i") || is("/em")) {
            m_font.m_italic = false;
        } else if (is("u")) {
            m_font.m_underline = true;
        } else if (is("/u")) {
            m_font.m_underline = false;
        } else if (is("br")) {
            return true;
        } else if (starts("p")) {
            // substr(2) skips the tag letter and the blank after it, so "p align=center" hands
            // "align=center" to ApplyParagraphAttributes.
            if (tag.size() > 1)
                ApplyParagraphAttributes(tag.substr(2));
            // An opening paragraph breaks the line only when text has been placed since the last
            // break.
            return !m_atLineStart;
        } else if (is("/p")) {
            // Closing a paragraph or centred block returns to the alignment given to html_parse,
            // not to the one in force before the opening tag.
            m_alignment = m_defaultAlignment;
            return !m_atLineStart;
        } else if (is("center")) {
            m_alignment = kHtmlAlignCenter;
            return !m_atLineStart;
        } else if (is("/center")) {
            m_alignment = m_defaultAlignment;
            return !m_atLineStart;
        } else if (starts("a")) {
            // With several href attributes the last one wins; an "a" tag without href keeps the
            // link that was current.
            if (tag.size() > 1)
                for (const auto& [name, value] : html_read_attributes(tag.substr(2)))
                    if (html_equal_ignoring_case(name, "href"))
                        m_link = value;
        } else if (starts("/a")) {
            m_link.clear();
        } else if (starts("font")) {
            // The font is saved before its attributes change it, so the matching "</font>"
            // restores it even when the tag held no usable attribute.
            m_fontStack.push_back(m_font);
            // substr(4) leaves the blank after "font" in front of the first name;
            // html_read_attributes trims names, so it does no harm.
            ApplyFontAttributes(tag.substr(4));
        } else if (starts("/font")) {
            // An unmatched "</font>" is ignored instead of popping an empty stack.
            if (!m_fontStack.empty()) {
                m_font = m_fontStack.back();
                m_fontStack.pop_back();
            }
        }
        return false;
    }

    void ApplyParagraphAttributes(std::string_view attributes)
    {
        for (const auto& [name, value] : html_read_attributes(attributes)) {
            if (!html_equal_ignoring_case(name, "align"))
                continue;
            // An unknown align value leaves the alignment as it was; when align appears twice the
            // last recognised value wins.
            if (html_equal_ignoring_case(value, "left"))
                m_alignment = kHtmlAlignLeft;
            else if (html_equal_ignoring_case(value, "center"))
                m_alignment = kHtmlAlignCenter;
            else if (html_equal_ignoring_case(value, "right"))
                m_alignment = kHtmlAlignRight;
        }
    }

    void ApplyFontAttributes(std::string_view attributes)
    {
        for (const auto& [name, value] : html_read_attributes(attributes)) {
            // Empty values are skipped, which also keeps ApplySize from reading value.front() of
            // an empty text.
            if (value.empty())
                continue;
            if (html_equal_ignoring_case(name, "face"))
                m_font.m_face = value;
            else if (html_equal_ignoring_case(name, "size"))
                ApplySize(value);
            else if (html_equal_ignoring_case(name, "color"))
                html_parse_colour(value, m_font.m_colour);
        }
    }

    void ApplySize(std::string_view value)
    {
        const std::int64_t old_size = m_font.m_htmlSize;
        std::int64_t size = 0;
        // A leading sign makes the size relative: with size 3, "+2" gives 5 and "-1" gives 2; a
        // plain number replaces the size, and a malformed number reads as 0, so "+x" leaves the
        // size unchanged.
        if (value.front() == '+')
            size = old_size + html_read_decimal(value.substr(1));
        else if (value.front() == '-')
            size = old_size - html_read_decimal(value.substr(1));
        else
            size = html_read_decimal(value);
        m_font.SetHTMLSize(saturated(size));
    }

    CHTMLFont m_font;
    // Fonts saved by each open "<font>" tag, innermost last.
    std::vector<CHTMLFont> m_fontStack;
    const std::uint16_t m_defaultAlignment;
    std::uint16_t m_alignment;
    std::string m_link;
    // True until text follows the latest line break; it starts true so a leading paragraph or
    // centre tag adds no empty first line.
    bool m_atLineStart = true;
    std::vector<CHTMLAtom> m_atoms;
};

} // namespace

std::vector<CHTMLAtom> html_parse(std::string_view text, const CHTMLFont& base_font,
                                  std::uint16_t default_alignment)
{
    return Parser(base_font, default_alignment).Run(text);
}

std::string html_decode_entities(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t amp = text.find('&', pos);
        // No '&', or no ';' after the '&', ends decoding and the rest is copied unchanged, so "a &
        // b" stays as it is.
        const std::size_t semi = amp == std::string_view::npos ? amp : text.find(';', amp + 1);
        if (semi == std::string_view::npos)
            break;
        out.append(text.substr(pos, amp - pos));
        // The name runs from after '&' to the first ';': "&amp;lt;" gives "&lt;", because pos
        // moves past the ';' and the produced '&' is never scanned again.
        if (const char c = entity_character(text.substr(amp + 1, semi - amp - 1)))
            out.push_back(c);
        pos = semi + 1;
    }
    out.append(text.substr(pos));
    return out;
}

std::vector<std::pair<std::string, std::string>> html_read_attributes(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t pos = 0;
    for (;;) {
        // Each pair needs an '='; text after the last '=' pair is ignored, and a word without '='
        // joins the next pair's name, as "nowrap align=left" gives the name "nowrap align".
        const std::size_t equals = text.find('=', pos);
        if (equals == std::string_view::npos)
            break;
        std::string name(html_trim(text.substr(pos, equals - pos)));
        std::size_t start = equals + 1;
        // Only spaces are skipped after '='; a tab there becomes part of an unquoted value.
        while (start < text.size() && text[start] == ' ')
            ++start;
        std::string value;
        if (start < text.size() && text[start] == '"') {
            const std::size_t quote = text.find('"', start + 1);
            if (quote != std::string_view::npos) {
                value = text.substr(start + 1, quote - start - 1);
                pos = quote + 1;
            } else {
                // With no closing quote the value stays empty and scanning resumes at the quote,
                // so a later '=' in the tail can still start a pair.
                pos = start;
            }
        } else {
            const std::size_t space = text.find(' ', start);
            if (space != std::string_view::npos) {
                value = text.substr(start, space - start);
                pos = space + 1;
            } else {
                value = text.substr(start);
                // An unquoted value runs to the next space or to the end of the text.
                pos = text.size();
            }
        }
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

int html_read_decimal(std::string_view text)
{
    // Only blanks, one sign and digits, then blanks: the C reader then takes
    // the same number and saturates it the same way.
    std::size_t pos = 0;
    while (pos < text.size() && is_space_or_tab(text[pos]))
        ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t first_digit = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
        ++pos;
    if (pos == first_digit)
        return 0;
    while (pos < text.size() && is_space_or_tab(text[pos]))
        ++pos;
    // Once the shape is checked, the whole text, blanks included, goes to c_scan_int32; "  12 "
    // gives 12, while "1 2" gives 0 because a digit follows the blank.
    return pos == text.size() ? c_scan_int32(text) : 0;
}
