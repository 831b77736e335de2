/*
 * Parses and lays out text into the drawer's runs, keeps the indexes of the link runs, and uses
 * them for hit tests and hover marks. Layout comes first. A pointer from HitTest points into
 * m_atoms and serves SetHoverLink until the next Layout replaces the runs.
 */
#include "foundation/html_drawer.h"

#include "foundation/html_layout.h"
#include "foundation/html_parser.h"

namespace {

void draw_atoms(const std::vector<CHTMLAtom>& atoms, HtmlPainter& painter, std::uint32_t hover_colour,
                bool hover_underline)
{
    for (const CHTMLAtom& atom : atoms) {
        if (!atom.m_hover) {
            painter.DrawRun(atom.m_font, atom.m_rect, atom.m_text);
            continue;
        }
        // Only a hovered run gets an altered copy of its font; the stored run keeps its own
        // colour.
        CHTMLFont font = atom.m_font;
        font.m_colour = hover_colour;
        font.m_underline = hover_underline;
        painter.DrawRun(font, atom.m_rect, atom.m_text);
    }
}

} // namespace

std::int64_t CHTMLDrawer::Layout(HtmlMeasurer& measurer, std::string_view text, const CHTMLFont& base_font,
                                 const HtmlRect& rect, std::uint16_t default_alignment)
{
    m_atoms.clear();
    m_links.clear();
    HtmlLayoutResult laid_out = html_layout(measurer, html_parse(text, base_font, default_alignment), rect);
    m_atoms = std::move(laid_out.atoms);
    // These indexes stay valid because m_atoms is not resized until the next Layout.
    for (std::size_t i = 0; i < m_atoms.size(); ++i)
        if (!m_atoms[i].m_link.empty())
            m_links.push_back(i);
    return laid_out.bottom;
}

void CHTMLDrawer::Draw(HtmlPainter& painter, std::uint32_t hover_colour, bool hover_underline) const
{
    draw_atoms(m_atoms, painter, hover_colour, hover_underline);
}

const CHTMLAtom* CHTMLDrawer::HitTest(HtmlPoint point) const
{
    for (std::size_t index : m_links)
        if (m_atoms[index].m_rect.Contains(point))
            return &m_atoms[index];
    return nullptr;
}

bool CHTMLDrawer::SetHoverLink(const CHTMLAtom* atom, HtmlRect& changed)
{
    bool any = false;
    for (std::size_t index : m_links) {
        CHTMLAtom& link = m_atoms[index];
        // The match is by address, so a copied run or one from another layout never counts as
        // hovered.
        const bool hover = &link == atom;
        if (link.m_hover == hover)
            continue;
        link.m_hover = hover;
        // Both the run that loses the mark and the one that gains it are added, so a single
        // repaint covers both.
        changed.Unite(link.m_rect);
        any = true;
    }
    return any;
}

void CHTMLDrawer::DrawHTML(HtmlMeasurer& measurer, HtmlPainter& painter, std::string_view text,
                           const CHTMLFont& base_font, const HtmlRect& rect, std::uint16_t default_alignment)
{
    const HtmlLayoutResult laid_out = html_layout(measurer, html_parse(text, base_font, default_alignment), rect);
    // Freshly laid-out runs carry no hover mark, so the hover colour given here is never used.
    draw_atoms(laid_out.atoms, painter, 0, false);
}
