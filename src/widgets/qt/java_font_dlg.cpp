/*
 * Shows a font item in combo boxes and a check box, keeps a copy of the item last shown, and
 * writes back only the values whose controls were edited. SetFont fills every control from the
 * item, clears the edit marks and redraws the sample. GetFont starts from the stored copy and
 * overlays each edited control's value. UpdateSample rebuilds the sample label's font from the
 * current face, style and size text whenever a list is picked or the sample text is edited, and
 * UpdateSizeEnabled ties the size list to the default-size check.
 */
#include "widgets/qt/java_font_dlg.h"

#include "foundation/qt/page_font.h"
#include "foundation/widgets/dialog_text.h"
#include "foundation/widgets/tab_chain.h"
#include "page/font_points.h"
#include "widgets/qt/page_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {

// Control ids, used as keys in this page's caption section through caption().
enum : int {
    IdFaceList = 19035,
    IdStyleList = 19037,
    IdSizeList = 19038,
    IdSample = 19039,
    IdSampleText = 19040,
    IdDefaultSize = 19041,
    IdAlignmentList = 19063,
};

constexpr const char* kFaces[] = {"Arial", "Times New Roman", "Courier New"};
// Language texts of the four style entries, in the order is_italic and is_bold expect: entries 1
// and 3 are italic, entries 2 and 3 are bold.
constexpr int kStyleTexts[] = {22023, 22024, 22025, 22026};
constexpr int kAlignmentTexts[] = {22027, 22028, 22029};
// Stored style bits: GetFont turns entry 3 into kStyleItalic | kStyleBold = 3, entry 1 into 1 and
// entry 2 into 2.
constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;
// Used when an item allows alignment but holds a value outside 0..2.
constexpr int kAlignCentre = 1;
// The sample's face name is cut to this many characters before its font is built.
constexpr int kFaceLengthMax = 31;
constexpr const char* kDefaultSample = "AbCdEfGh 01234";
// The sample keeps to a readable height whatever size is typed.
constexpr int kSamplePixelsMax = 160;

QString caption(int id)
{
    return qv::page_text(CJavaFontDlg::kTemplateId, id);
}

// The style list's entries: regular, italic, bold, bold italic.
bool is_italic(int entry)
{
    return entry == 1 || entry == 3;
}

bool is_bold(int entry)
{
    return entry == 2 || entry == 3;
}

} // namespace

CJavaFontDlg::CJavaFontDlg(std::string key, QWidget* parent) : CItemPage(std::move(key), parent)
{
    m_faceList = new QComboBox(this);
    for (const char* face : kFaces)
        m_faceList->addItem(QString::fromLatin1(face));
    m_styleList = new QComboBox(this);
    for (int id : kStyleTexts)
        m_styleList->addItem(lang_qtext(id));
    m_sizeList = new QComboBox(this);
    // Editable so that a size outside the list can be typed; NoInsert keeps typed text out of the
    // entries, so entry i always shows kSizeFirst + i.
    m_sizeList->setEditable(true);
    m_sizeList->setInsertPolicy(QComboBox::NoInsert);
    // 12 to 56 gives 45 entries; SetFont selects entry size - kSizeFirst, e.g. size 20 is entry 8.
    for (int size = kSizeFirst; size <= kSizeLast; ++size)
        m_sizeList->addItem(QString::number(size));
    m_alignmentList = new QComboBox(this);
    for (int id : kAlignmentTexts)
        m_alignmentList->addItem(lang_qtext(id));
    // No alignment chosen until an item that lets it be chosen is shown.
    m_alignmentList->setCurrentIndex(-1);
    m_defaultSize = new QCheckBox(caption(IdDefaultSize), this);
    m_sampleText = new QLineEdit(this);
    m_sample = new QLabel(this);
    m_sample->setFrameShape(QFrame::StyledPanel);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The height is fixed to the largest listed size's pixel height, capped at 160, plus 16
    // pixels, so the label does not resize as the chosen size changes.
    m_sample->setFixedHeight(std::min(kSamplePixelsMax, font_points_to_pixels(m_sample, kSizeLast)) + 16);
    m_sample->setToolTip(caption(IdSample));

    auto* form = new QFormLayout;
    form->addRow(caption(IdFaceList), m_faceList);
    form->addRow(caption(IdStyleList), m_styleList);
    form->addRow(caption(IdSizeList), m_sizeList);
    form->addRow(QString(), m_defaultSize);
    form->addRow(caption(IdAlignmentList), m_alignmentList);
    form->addRow(caption(IdSampleText), m_sampleText);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_sample);
    layout->addStretch(1);

    // The lists and the check report their edits as every value control does;
    // the sample text only shows the font, it is nothing of the item.
    const auto redrawn = [this] { UpdateSample(); };
    // QComboBox emits activated only for user choices, not for setCurrentIndex, so SetFont's own
    // changes redraw through its explicit UpdateSample call.
    connect(m_faceList, qOverload<int>(&QComboBox::activated), this, redrawn);
    connect(m_styleList, qOverload<int>(&QComboBox::activated), this, redrawn);
    connect(m_sizeList, qOverload<int>(&QComboBox::activated), this, redrawn);
    // The check only changes whether the size list is enabled; the sample is not redrawn.
    connect(m_defaultSize, &QCheckBox::clicked, this, [this] { UpdateSizeEnabled(); });
    connect(m_sampleText, &QLineEdit::textEdited, this, redrawn);
    KeepOutOfEditReports(m_sampleText);

    // An empty item shows face entry 0 and size 12 (a size of 0 maps to 12), and fills the sample
    // text with the default.
    SetFont(FONTITEM());
    qv::order_tab_chain(this);
}

void CJavaFontDlg::SetFont(const FONTITEM& item)
{
    m_item = item;
    // Edit marks from a previously shown item must not carry over to this one.
    ForgetEdits();
    const int face = m_faceList->findText(QString::fromStdString(item.face));
    // A face not among the three shows as the first entry, while m_item keeps the stored face
    // unless the face list is edited.
    m_faceList->setCurrentIndex(face >= 0 ? face : 0);
    // An out-of-range style shows no selection; GetFont then keeps the stored style, since it
    // writes only an index of 0 or more.
    m_styleList->setCurrentIndex(item.style >= 0 && item.style < m_styleList->count() ? item.style : -1);
    // Example: size 0 shows entry 0 ("12"), size 20 selects entry 8, size 72 selects no entry and
    // leaves "72" as the edit text.
    const int size = item.size == 0 ? kSizeFirst : item.size;
    if (size >= kSizeFirst && size <= kSizeLast) {
        m_sizeList->setCurrentIndex(size - kSizeFirst);
    } else {
        // No entry shows it: the typed text keeps it.
        m_sizeList->setCurrentIndex(-1);
        m_sizeList->setEditText(QString::number(size));
    }
    // While alignment is not allowed, the list keeps its previous index, which starts at -1 from
    // the constructor.
    if (item.align_enabled != 0) {
        const int alignment = item.alignment >= 0 && item.alignment <= 2 ? item.alignment : kAlignCentre;
        m_alignmentList->setCurrentIndex(alignment);
    }
    m_alignmentList->setEnabled(item.align_enabled != 0);
    m_defaultSize->setChecked(item.default_size != 0);
    UpdateSizeEnabled();
    // A sample text already present is kept across items; only an empty one gets the default.
    if (m_sampleText->text().isEmpty())
        m_sampleText->setText(QString::fromLatin1(kDefaultSample));
    UpdateSample();
}

FONTITEM CJavaFontDlg::GetFont()
{
    // A value whose control the user left alone stays as shown last, also
    // one the control cannot show (a face not offered, a size of 0).
    FONTITEM item = m_item;
    // The face text is one of the three entries, because the face list is not editable.
    if (IsEdited(m_faceList))
        item.face = m_faceList->currentText().toStdString();
    const int style = m_styleList->currentIndex();
    if (style >= 0 && IsEdited(m_styleList))
        item.style = (is_italic(style) ? kStyleItalic : 0) | (is_bold(style) ? kStyleBold : 0);
    if (IsEdited(m_sizeList)) {
        // Example: " 8pt" reads as 8, is raised to 12, and the list shows entry 0; "300" stays
        // 300, since there is no upper limit here.
        int size = LeadingNumber(m_sizeList->currentText());
        if (size < kSizeFirst) {
            size = kSizeFirst;
            m_sizeList->setCurrentIndex(0);
        }
        item.size = size;
    }
    if (IsEdited(m_defaultSize))
        item.default_size = m_defaultSize->isChecked() ? 1 : 0;
    // Writes the index directly; indices 0..2 match the alignment values SetFont accepts.
    if (IsEdited(m_alignmentList))
        item.alignment = m_alignmentList->currentIndex();
    return item;
}

void CJavaFontDlg::SetSampleText(const QString& text)
{
    m_sampleText->setText(text.isEmpty() ? QString::fromLatin1(kDefaultSample) : text);
    UpdateSample();
}

// Example: "  36abc" skips two blanks and reads 3 then 6, giving 36; "abc" and "-5" give 0. Each
// step is clamped to INT_MAX before the next multiplication, so the long long never overflows and
// a long digit run ends at INT_MAX.
int CJavaFontDlg::LeadingNumber(const QString& text)
{
    long long value = 0;
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
        value = std::min<long long>(value * 10 + (text.at(i).unicode() - '0'), INT_MAX);
    return static_cast<int>(value);
}

void CJavaFontDlg::UpdateSample()
{
    const int style = m_styleList->currentIndex();
    // Sizes below 12, including an empty text read as 0, are drawn at 12.
    const int size = std::max(LeadingNumber(m_sizeList->currentText()), kSizeFirst);
    // The sample shows the font as the page draws it: the point size's pixel
    // height on the screen is its character cell.
    const int height = std::clamp(font_points_to_pixels(m_sample, size), 1, kSamplePixelsMax);
    // A style index of -1 gives neither bold nor italic.
    m_sample->setFont(qv::page_font(m_faceList->currentText().left(kFaceLengthMax).toStdString(), height,
                                    {.bold = is_bold(style), .italic = is_italic(style)}));
    m_sample->setText(m_sampleText->text());
}

void CJavaFontDlg::UpdateSizeEnabled()
{
    // The size list is disabled while the default size is checked; its value stays as shown.
    m_sizeList->setEnabled(!m_defaultSize->isChecked());
}
