/*
 * Paints a push button as a colour swatch inside button-like rings and runs a replaceable chooser
 * when clicked. SetColor, SetSubject, and the polish, show, tip-change and language-change events
 * all rebuild the accessible name. Each rebuild uses the colour's red, green and blue numbers,
 * alone when Qt links a label to the box, otherwise after its subject or window caption.
 * SelectColor hands the chooser the caller's custom-colour table, and sets the result and emits
 * colorChosen only when it differs.
 */
#include "foundation/widgets/colour_box.h"

#include "foundation/lang_strings.h"
#include "foundation/qt/qcolor_value.h"
#include "foundation/widgets/accessible_names.h"
#include "foundation/widgets/dialog_text.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QColorDialog>
#include <QEvent>
#include <QLoggingCategory>
#include <QPainter>
#include <qdrawutil.h>

namespace {

Q_LOGGING_CATEGORY(lcColourBox, "quillvane.colourbox", QtInfoMsg)

constexpr int kCustomColourCount = 16;
// Section of the dialog-text table in which the name templates "colour value", "colour named" and
// "colour" are looked up.
constexpr const char* kNameSection = "accessible names";

// Whether a screen reader says a label of the box before its name: Qt's own
// interface tells the label whose buddy the box is (one beside it in its
// window).
bool said_with_its_label(QWidget& box)
{
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&box);
    // A box with no accessible interface counts as unlabelled, so its name carries its subject.
    return shown != nullptr && !shown->relations(QAccessible::Label).isEmpty();
}

} // namespace

// The default chooser is the static RunColorDialog; SetColorChooser can replace it, and an empty
// chooser makes SelectColor do nothing.
CColorBox::CColorBox(QWidget* parent)
    : QPushButton(parent)
    , m_chooser(&CColorBox::RunColorDialog)
{
    // Connected first, so the colour is set before any other receiver of clicked().
    connect(this, &QAbstractButton::clicked, this, &CColorBox::OnClicked);
}

CColorBox::~CColorBox() = default;

void CColorBox::SetColor(std::uint32_t colour)
{
    // Setting any colour, even the same one, rebuilds the name and repaints.
    m_color = colour;
    UpdateName();
    update();
}

void CColorBox::SetSubject(const QString& subject)
{
    m_subject = subject;
    UpdateName();
}

void CColorBox::UpdateName()
{
    const QColor shown = qv::to_qcolor(m_color);
    const std::string red = std::to_string(shown.red());
    const std::string green = std::to_string(shown.green());
    const std::string blue = std::to_string(shown.blue());
    std::string name;
    if (said_with_its_label(*this)) {
        // The reader says the label, then the name: the colour alone.
        name = format_text(dialog_text(kNameSection, "colour value").toStdString(), {red, green, blue});
    } else {
        // An explicit subject is trimmed like a caption, so "&Fill colour:" becomes "Fill colour";
        // without a subject, the rule's caption for the box is used, and with neither, the generic
        // "colour" text.
        QString subject = m_subject.isEmpty() ? qv::control_caption(*this) : qv::caption_as_name(m_subject);
        if (subject.isEmpty())
            subject = dialog_text(kNameSection, "colour");
        name = format_text(dialog_text(kNameSection, "colour named").toStdString(),
                           {subject.toStdString(), red, green, blue});
    }
    // Only a changed text is set, so the many events that call this do not set the same name
    // again.
    if (QString::fromStdString(name) != accessibleName())
        setAccessibleName(QString::fromStdString(name));
}

bool CColorBox::event(QEvent* event)
{
    switch (event->type()) {
    // Polish and Show come once the box sits in its window, where its label and caption can be
    // found; tip and language changes can alter the caption and the translated templates.
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::ToolTipChange:
    case QEvent::LanguageChange:
        UpdateName();
        break;
    default:
        break;
    }
    // Every event still goes on to the button, so its own handling is unchanged.
    return QPushButton::event(event);
}

void CColorBox::SetDarkFrame(bool dark)
{
    m_darkFrame = dark;
    update();
}

void CColorBox::OnClicked()
{
    // With select on click off, a click only reaches the other receivers of clicked().
    if (m_selectOnClick)
        SelectColor();
}

bool CColorBox::SelectColor()
{
    if (!m_chooser)
        return false;
    const std::optional<std::uint32_t> chosen = m_chooser(m_color, m_customColors, this);
    if (!chosen)
        return false;
    qCDebug(lcColourBox, "User selected color: %u", static_cast<unsigned>(*chosen));
    // Choosing the current colour counts as no choice: nothing is set or emitted and false comes
    // back.
    if (*chosen == m_color)
        return false;
    SetColor(*chosen);
    emit colorChosen();
    return true;
}

std::optional<std::uint32_t> CColorBox::RunColorDialog(std::uint32_t initial, std::uint32_t* custom_colours,
                                                      QWidget* parent)
{
    if (custom_colours != nullptr) {
        // At most 16 entries, and no more than QColorDialog holds, are copied each way, so a
        // non-null table needs 16 entries.
        for (int i = 0; i < kCustomColourCount && i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, qv::to_qcolor(custom_colours[i]));
    }
    QColorDialog dialog(qv::to_qcolor(initial), parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The table is copied back even on cancel, so custom colours the user edited survive a
    // cancelled dialog.
    if (custom_colours != nullptr) {
        for (int i = 0; i < kCustomColourCount && i < QColorDialog::customCount(); ++i)
            custom_colours[i] = qv::from_qcolor(QColorDialog::customColor(i));
    }
    if (!accepted)
        return std::nullopt;
    return qv::from_qcolor(dialog.selectedColor());
}

QSize CColorBox::sizeHint() const
{
    const QSize base = QPushButton::sizeHint();
    // A base hint of 40×20, for instance, becomes 48×22, leaving room for the rings around the
    // swatch.
    return QSize(std::max(base.width(), 48), std::max(base.height(), 22));
}

void CColorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Active, QPalette::Button);
    const QRect c = rect();
    // For a 48×22 box, c2 is inset 2 pixels and c3 3 pixels, and the swatch c5 is 38×12 starting
    // at (5, 5).
    const QRect c2 = c.adjusted(2, 2, -2, -2);
    const QRect c3 = c.adjusted(3, 3, -3, -3);
    const QRect c5 = c.adjusted(5, 5, -5, -5);

    // Face ring: the outer two pixels.
    painter.save();
    // Clipping to the ring leaves everything inside c2 unpainted by the face fill.
    painter.setClipRegion(QRegion(c).subtracted(QRegion(c2)));
    painter.fillRect(c, face);
    painter.restore();

    // Focus: a dotted rectangle of button text over the face ring.
    if (hasFocus()) {
        QPen dotted(pal.color(QPalette::Active, QPalette::ButtonText), 1, Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen makes drawRect cover one pixel past the width and height, hence the -1
        // to stay inside the box.
        painter.drawRect(c.adjusted(0, 0, -1, -1));
    }

    // Thin frame around C-2.
    painter.setPen(QPen(m_darkFrame ? pal.color(QPalette::Active, QPalette::Shadow) : face, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(c2.adjusted(0, 0, -1, -1));

    // Two-pixel button border between C-3 and C-5, sunken while pressed.
    QPalette frame_palette = pal;
    frame_palette.setCurrentColorGroup(QPalette::Active);
    // The null brush leaves the inside unfilled for the swatch; isDown() draws the border sunken.
    qDrawWinButton(&painter, c3, frame_palette, isDown(), nullptr);

    // Swatch, with a chequer of face pixels over it while disabled.
    painter.fillRect(c5, qv::to_qcolor(m_color));
    if (!isEnabled()) {
        painter.setPen(face);
        for (int y = c5.top(); y <= c5.bottom(); ++y) {
            // The start column alternates with the row: with left 5, row 5 starts at x 5 and row 6
            // at x 6, so the dots form a chequer.
            for (int x = c5.left() + ((c5.left() + y) & 1); x <= c5.right(); x += 2)
                painter.drawPoint(x, y);
        }
    }

    // Caption, centred on one line with an ellipsis when it does not fit.
    const QString caption = text();
    if (!caption.isEmpty()) {
        // While pressed, the text area grows two pixels right and down, so the centred caption
        // moves one pixel with the sunken border.
        const QRect text_rect = isDown() ? c5.adjusted(0, 0, 2, 2) : c5;
        const QString shown = fontMetrics().elidedText(caption, Qt::ElideRight, text_rect.width());
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (isEnabled()) {
            painter.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
            painter.drawText(text_rect, flags, shown);
        } else {
            // A disabled caption is drawn twice: a light copy one pixel down and right, then the
            // disabled text colour over it.
            painter.setPen(pal.color(QPalette::Active, QPalette::Light));
            painter.drawText(text_rect.translated(1, 1), flags, shown);
            painter.setPen(pal.color(QPalette::Disabled, QPalette::Text));
            painter.drawText(text_rect, flags, shown);
        }
    }
}
