#include "foundation/html_layout.h"

#include "foundation/html_text.h"
#include "foundation/word_letters.h"

#include <algorithm>
#include <string_view>

namespace {

// Whether a line may not break at pos (a character boundary inside the
// text): between two letters of a word, of whatever script, or before a mark
// that belongs to the character before it.
bool inside_word(std::string_view text, std::size_t pos)
{
    if (pos == 0 || pos >= text.size())
        return false;
    const WordPart at = word_part(html_code_point(text, pos));
    if (at != WordPart::Letter)
        return at == WordPart::Mark;
    // The character before, past the marks that belong to it (a mark at the
    // very start goes with the word).
    WordPart before = WordPart::Mark;
    while (pos > 0 && before == WordPart::Mark) {
        pos -= html_last_char_length(text.substr(0, pos));
        before = word_part(html_code_point(text, pos));
    }
    return before != WordPart::None;
}

// Places the fragments of the runs line by line.
class Wrapper {
public:
    Wrapper(HtmlMeasurer& measurer, const HtmlRect& rect)
        : m_measurer(measurer), m_rect(rect), m_x(rect.left), m_y(rect.top)
    {
    }

    std::vector<CHTMLAtom> Run(const std::vector<CHTMLAtom>& runs)
    {
        for (const CHTMLAtom& run : runs) {
            std::string_view text = run.m_text;
            // Each "\r\n" ends a piece with a hard break; the rest after the
            // last one, when not empty, is a piece of its own.
            for (;;) {
                const std::size_t pair = text.find("\r\n");
                if (pair == std::string_view::npos) {
                    PlacePiece(run, text);
                    break;
                }
                PlacePiece(run, text.substr(0, pair));
                HardBreak();
                text.remove_prefix(pair + 2);
                if (text.empty())
                    break;
            }
        }
        SetBaseline();
        return std::move(m_out);
    }

private:
    void PlacePiece(const CHTMLAtom& run, std::string_view remaining)
    {
        m_measurer.SelectFont(run.m_font);
        while (!remaining.empty()) {
            std::size_t length = remaining.size();
            bool wrapped = false;
            if (!Fits(remaining, true)) {
                wrapped = true;
                length = LastWordCut(remaining, FittingPrefix(remaining, true));
                if (length == 0 && m_out.size() == m_lineFirst)
                    length = std::max(FittingPrefix(remaining, false), html_char_length(remaining, 0));
            }
            if (length > 0) {
                Place(run, remaining.substr(0, length));
                remaining.remove_prefix(length);
            }
            if (wrapped) {
                CloseLine();
                m_x = m_rect.left;
                while (!remaining.empty() && html_is_blank(remaining.front()))
                    remaining.remove_prefix(1);
                ++m_line;
            }
        }
    }

    void Place(const CHTMLAtom& run, std::string_view fragment)
    {
        CHTMLAtom atom;
        atom.m_text = fragment;
        atom.m_font = run.m_font;
        atom.m_alignment = run.m_alignment;
        atom.m_link = run.m_link;
        atom.m_ascent = m_measurer.Ascent();
        const std::int64_t height = atom.m_ascent + m_measurer.Descent();
        atom.m_rect = HtmlRect{m_x, m_y, m_x + m_measurer.TextWidth(fragment), m_y + height};
        atom.m_line = m_line;
        m_x = atom.m_rect.right;
        if (atom.m_ascent > m_depth)
            m_depth = height;
        m_out.push_back(std::move(atom));
    }

    void HardBreak()
    {
        CloseLine();
        m_depth = 0;
        m_x = m_rect.left;
        ++m_line;
    }

    // Whole text placed at x ends left of the right edge (strict), or at or
    // left of it.
    bool Fits(std::string_view text, bool strict)
    {
        const std::int64_t end = m_x + m_measurer.TextWidth(text);
        return strict ? end < m_rect.right : end <= m_rect.right;
    }

    // The longest prefix of text, ending at a character boundary, that fits
    // (0 when not even one character does). Widths grow with the length, so
    // the search doubles the length until it no longer fits and then halves
    // the gap: a handful of measurements of about a line each, however long
    // the text.
    std::size_t FittingPrefix(std::string_view text, bool strict)
    {
        std::vector<std::size_t> ends; // ends[i]: byte length of the first i + 1 characters
        // The byte length of the first count characters (all of them when
        // the text has fewer).
        const auto end_of = [&](std::size_t count) {
            while (ends.size() < count && (ends.empty() ? 0 : ends.back()) < text.size()) {
                const std::size_t from = ends.empty() ? 0 : ends.back();
                ends.push_back(from + html_char_length(text, from));
            }
            return ends[std::min(count, ends.size()) - 1];
        };
        std::size_t fitting = 0; // characters known to fit
        std::size_t failing = 0; // characters known not to fit
        for (std::size_t count = 1;; count *= 2) {
            const std::size_t end = end_of(count);
            const bool whole = end == text.size();
            if (whole)
                count = ends.size();
            if (!Fits(text.substr(0, end), strict)) {
                failing = count;
                break;
            }
            if (whole)
                return end;
            fitting = count;
        }
        while (failing - fitting > 1) {
            const std::size_t middle = fitting + (failing - fitting) / 2;
            if (Fits(text.substr(0, end_of(middle)), strict))
                fitting = middle;
            else
                failing = middle;
        }
        return fitting == 0 ? 0 : end_of(fitting);
    }

    // Cutting the last word off again and again stops at the ends of words
    // (runs of letters) and of every other single character: the longest
    // such end not beyond limit, a character boundary.
    static std::size_t LastWordCut(std::string_view text, std::size_t limit)
    {
        std::size_t end = limit;
        while (inside_word(text, end))
            end -= html_last_char_length(text.substr(0, end));
        return end;
    }

    // Moves the line's fragments down onto its baseline.
    void SetBaseline()
    {
        for (std::size_t i = m_lineFirst; i < m_out.size(); ++i)
            if (m_out[i].m_ascent != m_depth)
                m_out[i].m_rect.Offset(0, m_depth - m_out[i].m_ascent);
    }

    // Sets the baseline and starts the next line below the current one.
    void CloseLine()
    {
        SetBaseline();
        if (m_out.size() == m_lineFirst) {
            CHTMLAtom filler;
            filler.m_text = " ";
            filler.m_line = kHtmlNoLine;
            const std::int64_t height = m_measurer.Ascent() + m_measurer.Descent();
            filler.m_rect = HtmlRect{0, m_y, m_measurer.TextWidth(" "), m_y + height};
            m_y = filler.m_rect.bottom + 1;
            m_out.push_back(std::move(filler));
        } else {
            std::int64_t bottom = m_y;
            for (std::size_t i = m_lineFirst; i < m_out.size(); ++i)
                bottom = std::max(bottom, m_out[i].m_rect.bottom);
            m_y = bottom + 1;
        }
        m_lineFirst = m_out.size();
    }

    HtmlMeasurer& m_measurer;
    const HtmlRect m_rect;
    std::int64_t m_x;
    std::int64_t m_y;
    std::size_t m_lineFirst = 0;
    std::int64_t m_depth = 0;
    int m_line = 0;
    std::vector<CHTMLAtom> m_out;
};

// The horizontal shift of the line that starts at atoms[first].
std::int64_t line_offset(const std::vector<CHTMLAtom>& atoms, std::size_t first, const HtmlRect& rect)
{
    const CHTMLAtom& head = atoms[first];
    if (head.m_alignment == kHtmlAlignLeft)
        return 0;
    std::size_t last = first;
    while (last + 1 < atoms.size() && atoms[last + 1].m_line == head.m_line)
        ++last;
    const std::int64_t line_right = atoms[last].m_rect.right;
    if (head.m_alignment == kHtmlAlignCenter)
        return (rect.right - line_right) / 2;
    if (head.m_alignment == kHtmlAlignRight)
        return rect.right - line_right - 1;
    return 0;
}

} // namespace

HtmlLayoutResult html_layout(HtmlMeasurer& measurer, const std::vector<CHTMLAtom>& runs, const HtmlRect& rect)
{
    HtmlLayoutResult result;
    if (runs.empty())
        return result;
    result.atoms = Wrapper(measurer, rect).Run(runs);

    std::int64_t bottom = 0;
    for (const CHTMLAtom& atom : result.atoms)
        bottom = std::max(bottom, atom.m_rect.bottom);
    const std::int64_t height = rect.Height();
    const std::int64_t vertical = bottom < height ? (height - bottom) / 2 : 0;

    std::int64_t horizontal = 0;
    for (std::size_t i = 0; i < result.atoms.size(); ++i) {
        if (i == 0 || result.atoms[i].m_line != result.atoms[i - 1].m_line)
            horizontal = line_offset(result.atoms, i, rect);
        result.atoms[i].m_rect.Offset(horizontal, vertical);
    }
    result.bottom = bottom + vertical;
    return result;
}
