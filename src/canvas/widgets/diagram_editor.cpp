// The canvas window's view: the document it shows, its settings, the virtual
// page and its coordinates, scrolling and panning, painting, the blink and
// printing. Mouse and key editing live in diagram_editor_editing.cpp.

#include "canvas/widgets/diagram_editor.h"

#include "canvas/diagram_entity.h"
#include "canvas/diagram_entity_container.h"
#include "canvas/legacy_painter.h"
#include "canvas/page_resolution.h"
#include "canvas/widgets/canvas_accessibility.h"
#include "canvas/widgets/diagram_menu.h"
#include "canvas/widgets/diagram_property_dlg.h"
#include "canvas/widgets/element_note.h"
#include "foundation/debug_assert.h"
#include "foundation/qt/qcolor_value.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

constexpr int kPanningInterval = 10;
constexpr int kBlinkInterval = 500;
constexpr int kBlinkHalfPeriods = 10;
constexpr int kBlinkFrameMargin = 20;
constexpr int kBlinkPenWidth = 5;
constexpr std::uint32_t kBlinkColor = 0x0000FF;
constexpr std::uint32_t kPanningMarkerPen = 0x808080;
constexpr std::uint32_t kPrintBackground = 0xFFFFFF;
constexpr int kAutoScrollStep = 10;

Qt::PenStyle pen_style(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

CDiagramEditor::CDiagramEditor(QWidget* parent) : QAbstractScrollArea(parent)
{
    m_bkgndCol = qv::from_qcolor(QApplication::palette().color(QPalette::Base));
    m_nonClientBkgndCol = qv::from_qcolor(QApplication::palette().color(QPalette::Dark));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);

    m_panningTimer.setSingleShot(false);
    m_blinkTimer.setSingleShot(false);
    connect(&m_panningTimer, &QTimer::timeout, this, [this] { OnTimer(kPanningTimer); });
    connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
    Clear();
}

CDiagramEditor::~CDiagramEditor()
{
    qv::clear_element_note(*this);
    qv::canvas_going(*this);
    // Property dialogs opened over this window belong to their objects, which
    // may outlive it: they must not go down with the window.
    for (CDiagramPropertyDlg* dialog : findChildren<CDiagramPropertyDlg*>(Qt::FindDirectChildrenOnly)) {
        // Each dialog is hidden and made a top-level window again, so deleting this window no
        // longer deletes it.
        dialog->hide();
        dialog->setParent(nullptr, dialog->windowFlags());
    }
    // The document may outlive the window, so it must stop calling this window's observer methods
    // before the window goes.
    if (m_objs != nullptr)
        m_objs->RemoveRemovalObserver(this);
    // The waiting object and any document of the window's own are released only after the observer
    // is removed.
    m_drawObj.reset();
    m_internalData.reset();
}

// ------------------------------------------------------------------ document

bool CDiagramEditor::Create(CDiagramEntityContainer* objs)
{
    // A given document is only borrowed. Either way the new document is bound before
    // m_internalData changes, so the old one is unbound while it still exists and only then
    // deleted, if the window owned it.
    if (objs != nullptr) {
        SetDiagramEntityContainer(objs);
        m_internalData.reset();
    } else {
        auto own = std::make_unique<CDiagramEntityContainer>();
        SetDiagramEntityContainer(own.get());
        m_internalData = std::move(own);
    }
    // GetVirtualSize already fills a zero side from the viewport. Storing that size makes the page
    // size explicit in the document, without marking it modified as SetVirtualSize would.
    qv::Size size = GetVirtualSize();
    if (m_objs->GetVirtualSize() == qv::Size{0, 0})
        size = {viewport()->width(), viewport()->height()};
    SetInternalVirtualSize(size);
    SetupScrollbars();
    return true;
}

void CDiagramEditor::SetDiagramEntityContainer(CDiagramEntityContainer* objs)
{
    // Rebinding the same document would otherwise drop the blink and the move reference for
    // nothing.
    if (m_objs == objs)
        return;
    if (m_objs != nullptr) {
        // The objects shown leave while their document is still there.
        qv::canvas_document_leaving(*this);
        m_objs->RemoveRemovalObserver(this);
    }
    // These pointers point into the old document, so they are cleared before the switch.
    m_blinkTarget = nullptr;
    m_blinkShown = nullptr;
    m_multiSelObj = nullptr;
    m_objs = objs;
    // Registering makes the document call EntityRemoving and EntityListChanged on this window.
    if (m_objs != nullptr)
        m_objs->AddRemovalObserver(this);
    qv::canvas_objects_changed(*this);
}

void CDiagramEditor::Clear()
{
    m_selectionRect = {};
    m_interactMode = ModeNone;
    m_subMode = 0;
    m_zoom = 1.0;
    m_selectPage = false;
    m_deltaPoint = {0, 0};
    m_multiSelObj = nullptr;
    m_drawing = false;
    // SetPanning(false) also stops the panning timer if it was running.
    SetPanning(false);
    m_drawObj.reset();
    ShowDrawingToolHint();
    // The scroll bars are recomputed before scrolling to 0,0, so the new values land in the
    // current ranges.
    SetupScrollbars();
    SetHScroll(0);
    SetVScroll(0);
    Redraw();
}

void CDiagramEditor::AddObject(std::unique_ptr<CDiagramEntity> obj)
{
    // A null object or a window without a document is ignored; otherwise the document takes
    // ownership.
    if (m_objs != nullptr && obj != nullptr)
        m_objs->Add(std::move(obj));
}

void CDiagramEditor::SetObjectRect(CDiagramEntity* obj, const qv::Rect& rect)
{
    if (obj != nullptr)
        obj->SetRect(rect);
}

int CDiagramEditor::GetObjectCount() const
{
    return m_objs != nullptr ? m_objs->GetSize() : 0;
}

CDiagramEntity* CDiagramEditor::GetObject(int index) const
{
    return m_objs != nullptr ? m_objs->GetAt(index) : nullptr;
}

int CDiagramEditor::GetSelectCount() const
{
    return m_objs != nullptr ? m_objs->GetSelectCount() : 0;
}

bool CDiagramEditor::IsAnyObjectSelected() const
{
    return GetSelectCount() > 0;
}

void CDiagramEditor::SelectObject(CDiagramEntity* obj)
{
    // Find below 0 means the object is not in this document, so nothing changes.
    if (obj == nullptr || m_objs == nullptr || m_objs->Find(obj) < 0)
        return;
    UnselectAll();
    obj->Select(true);
    Redraw();
    SyncPropertyDialog();
}

CDiagramEntity* CDiagramEditor::GetSelectedObject() const
{
    // bestSelected only climbs from false to true, so once a selected object is met, unselected
    // ones no longer replace it, but later selected ones do. Objects A (selected), B, C
    // (selected), D give C; with none selected every object passes and D is returned. Null entries
    // are skipped; an empty document gives null.
    CDiagramEntity* result = nullptr;
    bool bestSelected = false;
    for (int i = 0; i < GetObjectCount(); ++i) {
        CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr)
            continue;
        if (obj->IsSelected() >= bestSelected) {
            bestSelected = obj->IsSelected();
            result = obj;
        }
    }
    return result;
}

void CDiagramEditor::Save(std::vector<std::string>& lines)
{
    // Without a document nothing is written; otherwise the header line comes first, then one line
    // per non-null object in array order.
    if (m_objs == nullptr)
        return;
    lines.push_back(m_objs->GetString());
    SaveObjects(lines);
    SetModified(false);
}

bool CDiagramEditor::LoadHeader(const std::string& header)
{
    return m_objs != nullptr && m_objs->FromString(header);
}

void CDiagramEditor::SaveObjects(std::vector<std::string>& lines)
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (const CDiagramEntity* obj = GetObject(i))
            lines.push_back(obj->GetString());
    }
}

// ------------------------------------------------------------------ settings

void CDiagramEditor::SetBackgroundColor(std::uint32_t color)
{
    m_bkgndCol = color;
    Redraw();
}

void CDiagramEditor::SetNonClientColor(std::uint32_t color)
{
    m_nonClientBkgndCol = color;
    Redraw();
}

void CDiagramEditor::ShowGrid(bool visible)
{
    if (m_objs != nullptr)
        m_objs->SetGridVisible(visible);
    Redraw();
}

bool CDiagramEditor::IsGridVisible() const
{
    return m_objs != nullptr && m_objs->IsGridVisible();
}

void CDiagramEditor::SetGridColor(std::uint32_t color)
{
    m_gridCol = color;
    Redraw();
}

void CDiagramEditor::SetGridPenStyle(int style)
{
    m_gridStyle = style;
    Redraw();
}

void CDiagramEditor::SetGridSize(qv::Size size)
{
    if (m_objs != nullptr)
        m_objs->SetGridSize(size.cx);
    Redraw();
}

qv::Size CDiagramEditor::GetGridSize() const
{
    // Without a document the grid is reported as 8 by 8.
    return m_objs != nullptr ? m_objs->GetGridSize() : qv::Size{8, 8};
}

void CDiagramEditor::SetSnapToGrid(bool snap)
{
    if (m_objs != nullptr)
        m_objs->SetSnapToGrid(snap);
}

bool CDiagramEditor::GetSnapToGrid() const
{
    return m_objs != nullptr && m_objs->GetSnapToGrid();
}

void CDiagramEditor::SetMargins(int left, int top, int right, int bottom)
{
    // The margins are stored in page units and do not repaint; the next paint draws them if
    // ShowMargins is on.
    m_leftMargin = left;
    m_topMargin = top;
    m_rightMargin = right;
    m_bottomMargin = bottom;
}

void CDiagramEditor::GetMargins(int& left, int& top, int& right, int& bottom) const
{
    left = m_leftMargin;
    top = m_topMargin;
    right = m_rightMargin;
    bottom = m_bottomMargin;
}

void CDiagramEditor::SetMarginColor(std::uint32_t color)
{
    m_marginColor = color;
    Redraw();
}

void CDiagramEditor::ShowMargins(bool visible)
{
    m_margin = visible;
    Redraw();
}

void CDiagramEditor::SetPlaceRepeatedly(bool repeat)
{
    m_placeRepeatedly = repeat;
    // Changing the setting cancels any placement in progress and deletes the waiting object.
    m_drawing = false;
    m_interactMode = ModeNone;
    m_drawObj.reset();
    ShowDrawingToolHint();
}

void CDiagramEditor::SetZoom(double /*zoom*/)
{
    // The canvas always draws at 1.0.
}

void CDiagramEditor::SetPopupMenu(std::unique_ptr<CDiagramMenu> menu)
{
    m_popupMenu = std::move(menu);
}

void CDiagramEditor::SetModified(bool modified)
{
    if (m_objs != nullptr)
        m_objs->SetModified(modified);
}

bool CDiagramEditor::IsModified() const
{
    return m_objs != nullptr && m_objs->IsModified();
}

void CDiagramEditor::SetBackgroundPicture(const QImage* picture)
{
    m_backgroundPicture = picture;
    Redraw();
}

// ------------------------------------------------------------------ virtual page

qv::Size CDiagramEditor::GetVirtualSize() const
{
    // Each side is filled on its own: a page of 0 x 300 in a viewport 640 wide is reported as 640
    // x 300.
    qv::Size size = m_objs != nullptr ? m_objs->GetVirtualSize() : qv::Size{0, 0};
    if (size.cx == 0)
        size.cx = viewport()->width();
    if (size.cy == 0)
        size.cy = viewport()->height();
    return size;
}

void CDiagramEditor::SetVirtualSize(qv::Size size)
{
    if (!QV_ASSERT(m_objs != nullptr))
        return;
    SetInternalVirtualSize(size);
    // Unlike SetInternalVirtualSize, this marks the document modified even when the size did not
    // change.
    m_objs->SetModified(true);
}

void CDiagramEditor::SetInternalVirtualSize(qv::Size size)
{
    // An unchanged size skips the scroll bar setup and the repaint.
    if (m_objs == nullptr || size == m_objs->GetVirtualSize())
        return;
    m_objs->SetVirtualSize(size);
    SetupScrollbars();
    Redraw();
}

qv::Size CDiagramEditor::GetObjectsExtent() const
{
    // The first object's sides seed the maxima, so when every object lies left of or above the
    // origin the result can be negative; an empty document gives 0 x 0.
    double right = 0.0;
    double bottom = 0.0;
    bool any = false;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDiagramEntity* obj = GetObject(i);
        if (obj == nullptr)
            continue;
        right = any ? std::max(right, obj->GetRight()) : obj->GetRight();
        bottom = any ? std::max(bottom, obj->GetBottom()) : obj->GetBottom();
        any = true;
    }
    return {qv::to_int_rounded(right), qv::to_int_rounded(bottom)};
}

// ------------------------------------------------------------------ coordinates

void CDiagramEditor::ScreenToVirtual(qv::Point& point) const
{
    // Adds the scroll offset, then divides by the zoom: with the view scrolled to 100,40 and zoom
    // 1.0, client point 20,5 becomes page point 120,45.
    point.x = qv::to_int_rounded((point.x + GetHScroll()) / m_zoom);
    point.y = qv::to_int_rounded((point.y + GetVScroll()) / m_zoom);
}

void CDiagramEditor::ScreenRectToVirtual(qv::Rect& rect) const
{
    // Normalizing first keeps left and top the smaller values, so a band dragged up and left still
    // converts to a proper rectangle.
    rect = rect.Normalized();
    qv::Point topLeft = rect.TopLeft();
    qv::Point bottomRight = rect.BottomRight();
    ScreenToVirtual(topLeft);
    ScreenToVirtual(bottomRight);
    rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CDiagramEditor::VirtualToScreen(qv::Rect& rect) const
{
    rect = rect.Normalized();
    const int h = GetHScroll();
    const int v = GetVScroll();
    // The inverse of ScreenToVirtual: multiply by the zoom, then subtract the scroll position.
    rect.left = qv::to_int_rounded(rect.left * m_zoom - h);
    rect.right = qv::to_int_rounded(rect.right * m_zoom - h);
    rect.top = qv::to_int_rounded(rect.top * m_zoom - v);
    rect.bottom = qv::to_int_rounded(rect.bottom * m_zoom - v);
}

void CDiagramEditor::ZoomPoint(qv::Point& point) const
{
    point.x = qv::to_int_rounded(point.x * m_zoom);
    point.y = qv::to_int_rounded(point.y * m_zoom);
}

// ------------------------------------------------------------------ scrolling

void CDiagramEditor::SetupScrollbars()
{
    // Showing or hiding one bar resizes the viewport, which may change what
    // the other needs: settle until the viewport keeps its size.
    if (m_settingUpScrollbars)
        return;
    // While the flag is set, a nested call, such as from resizeEvent while the bars change,
    // returns at once instead of starting another pass.
    m_settingUpScrollbars = true;
    const qv::Size page = GetVirtualSize();
    const int width = qv::to_int_rounded(page.cx * m_zoom);
    const int height = qv::to_int_rounded(page.cy * m_zoom);
    // At most four passes: each one reads the current viewport size and stops once setting the
    // bars leaves that size unchanged.
    for (int round = 0; round < 4; ++round) {
        const QSize client = viewport()->size();
        const bool needH = client.width() < width;
        const bool needV = client.height() < height;
        setHorizontalScrollBarPolicy(needH ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(needV ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // A bar covers positions 0 .. page - client + 1: the painted page is
        // one unit larger than the page.
        QScrollBar* h = horizontalScrollBar();
        QScrollBar* v = verticalScrollBar();
        // Example: a page 1000 wide in a viewport 400 wide gives a page step of 400 and a range of
        // 0..601.
        if (width > client.width()) {
            h->setPageStep(client.width());
            h->setRange(0, width - client.width() + 1);
        } else {
            // A page that fits gets an empty range, which GetScrollInfo reports as max and page 0.
            h->setRange(0, 0);
            h->setPageStep(0);
        }
        if (height > client.height()) {
            v->setPageStep(client.height());
            v->setRange(0, height - client.height() + 1);
        } else {
            v->setRange(0, 0);
            v->setPageStep(0);
        }
        if (viewport()->size() == client)
            break;
    }
    m_settingUpScrollbars = false;
}

CDiagramEditor::ScrollInfo CDiagramEditor::GetScrollInfo(Qt::Orientation orientation) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    const QScrollBar* bar = horizontal ? horizontalScrollBar() : verticalScrollBar();
    ScrollInfo info;
    // shown comes from the policy SetupScrollbars set, not from whether the bar is visible.
    info.shown = (horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy()) ==
                 Qt::ScrollBarAlwaysOn;
    if (bar->maximum() > 0) {
        info.page = bar->pageStep();
        // Adding the page step back gives the page's whole zoomed extent: range 0..601 with step
        // 400 gives max 1000.
        info.max = bar->maximum() + bar->pageStep() - 1;
    }
    // A hidden bar always reports position 0, so a value left on it cannot offset painting or
    // coordinates.
    info.pos = info.shown ? bar->value() : 0;
    return info;
}

void CDiagramEditor::SetHScroll(int pos)
{
    // Negative positions become 0 here; QScrollBar clamps values above its maximum.
    horizontalScrollBar()->setValue(std::max(pos, 0));
}

void CDiagramEditor::SetVScroll(int pos)
{
    verticalScrollBar()->setValue(std::max(pos, 0));
}

int CDiagramEditor::GetHScroll() const
{
    return GetScrollInfo(Qt::Horizontal).pos;
}

int CDiagramEditor::GetVScroll() const
{
    return GetScrollInfo(Qt::Vertical).pos;
}

int CDiagramEditor::ScrollHorizontally(int delta)
{
    // Nothing scrolls when the page fits the viewport or the bar is off. The distance is read back
    // after clamping, so near the end of the range a request of 10 may report less or 0, and only
    // a real move repaints.
    if (viewport()->width() >= GetVirtualSize().cx || !GetScrollInfo(Qt::Horizontal).shown)
        return 0;
    const int before = GetHScroll();
    SetHScroll(before + delta);
    const int moved = GetHScroll() - before;
    if (moved != 0)
        Redraw();
    return moved;
}

int CDiagramEditor::ScrollVertically(int delta)
{
    if (viewport()->height() >= GetVirtualSize().cy || !GetScrollInfo(Qt::Vertical).shown)
        return 0;
    const int before = GetVScroll();
    SetVScroll(before + delta);
    const int moved = GetVScroll() - before;
    if (moved != 0)
        Redraw();
    return moved;
}

qv::Size CDiagramEditor::AutoScroll(QPoint client)
{
    qv::Size moved;
    // Only points outside the viewport scroll, and on each axis only towards the side the point
    // lies on; a point inside gives 0 x 0.
    if (client.x() > viewport()->width())
        moved.cx = ScrollHorizontally(kAutoScrollStep);
    else if (client.x() < 0)
        moved.cx = ScrollHorizontally(-kAutoScrollStep);
    if (client.y() > viewport()->height())
        moved.cy = ScrollVertically(kAutoScrollStep);
    else if (client.y() < 0)
        moved.cy = ScrollVertically(-kAutoScrollStep);
    return moved;
}

void CDiagramEditor::SetPanning(bool panning)
{
    // The timer is stopped only if panning was on; turning panning on restarts the timer even when
    // it already runs.
    if (!panning) {
        if (m_panning)
            KillTimer(kPanningTimer);
    } else {
        StartTimer(kPanningTimer, kPanningInterval);
    }
    m_panning = panning;
}

// ------------------------------------------------------------------ page markers

qv::Rect CDiagramEditor::GetPageMarkerRect(int marker) const
{
    // Markers sit on the zoomed page's corners and edge midpoints: 2, 3 and 4 along the top from
    // left to right, 5, 6 and 7 along the bottom, 8 at the left middle, 9 at the right middle.
    // Each is a box of m_markerSize centred there: with 8 x 8 and a page 600 wide, marker 4 spans
    // x 596..604. Any other number gives an empty rectangle.
    const qv::Size page = GetVirtualSize();
    const int w = qv::to_int_rounded(page.cx * m_zoom);
    const int h = qv::to_int_rounded(page.cy * m_zoom);
    const int hx = m_markerSize.cx / 2;
    const int hy = m_markerSize.cy / 2;
    qv::Point p;
    switch (marker) {
    case 2:
        p = {0, 0};
        break;
    case 3:
        p = {w / 2, 0};
        break;
    case 4:
        p = {w, 0};
        break;
    case 5:
        p = {0, h};
        break;
    case 6:
        p = {w / 2, h};
        break;
    case 7:
        p = {w, h};
        break;
    case 8:
        p = {0, h / 2};
        break;
    case 9:
        p = {w, h / 2};
        break;
    default:
        return {};
    }
    return {p.x - hx, p.y - hy, p.x + hx, p.y + hy};
}

int CDiagramEditor::GetPageHitCode(qv::Point page) const
{
    const qv::Size size = GetVirtualSize();
    // The page test uses unzoomed page units, then the point is zoomed for the marker boxes.
    // Markers are tried from 2 to 9 and each hit overwrites the last, so a point in two
    // overlapping boxes reports the higher number.
    int result = qv::Rect{0, 0, size.cx, size.cy}.PtInRect(page) ? 1 : 0;
    ZoomPoint(page);
    for (int marker = 2; marker <= 9; ++marker) {
        if (GetPageMarkerRect(marker).PtInRect(page))
            result = marker;
    }
    return result;
}

Qt::CursorShape CDiagramEditor::GetPageCursor(int hitCode) const
{
    // Markers 4 and 5 are opposite corners and share the diagonal cursor; any code not listed, 0
    // and 1 included, gets the arrow.
    switch (hitCode) {
    case 4:
    case 5:
        return Qt::SizeBDiagCursor;
    case 6:
        return Qt::SizeVerCursor;
    case 7:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// ------------------------------------------------------------------ timers and blink

void CDiagramEditor::StartTimer(unsigned id, int milliseconds)
{
    // Any id other than kPanningTimer selects the blink timer.
    QTimer& timer = id == kPanningTimer ? m_panningTimer : m_blinkTimer;
    timer.start(milliseconds);
}

void CDiagramEditor::KillTimer(unsigned id)
{
    QTimer& timer = id == kPanningTimer ? m_panningTimer : m_blinkTimer;
    timer.stop();
}

bool CDiagramEditor::IsTimerRunning(unsigned id) const
{
    if (id == kPanningTimer)
        return m_panningTimer.isActive();
    if (id == kBlinkTimer)
        return m_blinkTimer.isActive();
    // An unknown id reports false rather than picking a timer.
    return false;
}

void CDiagramEditor::BlinkObject(CDiagramEntity* obj)
{
    // A call while a blink runs keeps the current count: it changes the target, not the ticks
    // left.
    StartTimer(kBlinkTimer, kBlinkInterval);
    m_blinkTarget = obj;
    Redraw();
}

QPoint CDiagramEditor::CursorClientPos() const
{
    // The global cursor position mapped into viewport coordinates, the space m_panOrigin is in.
    return viewport()->mapFromGlobal(QCursor::pos());
}

void CDiagramEditor::OnTimer(unsigned id)
{
    if (id == kPanningTimer) {
        // The timer is stopped during the work and started again at the end, so a tick that
        // returns early, with panning off, leaves it stopped.
        KillTimer(kPanningTimer);
        if (!m_panning)
            return;
        const QPoint cursor = CursorClientPos();
        // The speed grows with the distance from the origin in steps of 16 pixels: a cursor 80
        // pixels right and 20 up scrolls 5 right and 1 up per tick; within 15 pixels the division
        // gives 0.
        const int dx = (cursor.x() - m_panOrigin.x()) / 16;
        const int dy = (cursor.y() - m_panOrigin.y()) / 16;
        SetHScroll(GetHScroll() + dx);
        SetVScroll(GetVScroll() + dy);
        Redraw();
        StartTimer(kPanningTimer, kPanningInterval);
    } else if (id == kBlinkTimer) {
        // A cleared target, after its object was removed or the document switched, ends the run at
        // the next tick.
        if (m_blinkTarget == nullptr) {
            KillTimer(kBlinkTimer);
            return;
        }
        // A fresh run loads ten ticks. Even counts show the frame: the ticks at counts 10, 8, 6, 4
        // and 2 draw it, those at 9, 7, 5, 3 and 1 leave it dark; after the tick at count 1 the
        // run resets and the timer stops.
        if (m_blinkCounter == 0)
            m_blinkCounter = kBlinkHalfPeriods;
        m_blinkShown = m_blinkCounter % 2 == 0 ? m_blinkTarget : nullptr;
        --m_blinkCounter;
        if (m_blinkCounter == 0) {
            m_blinkTarget = nullptr;
            m_blinkShown = nullptr;
            KillTimer(kBlinkTimer);
        }
        Redraw();
    }
}

void CDiagramEditor::EntityRemoving(CDiagramEntity* entity)
{
    // No pointer to a deleted object may be used afterwards.
    if (entity == m_blinkTarget || entity == m_blinkShown) {
        // Resetting the counter as well makes the next BlinkObject start a full run of ten ticks.
        m_blinkTarget = nullptr;
        m_blinkShown = nullptr;
        m_blinkCounter = 0;
        KillTimer(kBlinkTimer);
    }
    if (entity == m_multiSelObj)
        m_multiSelObj = nullptr;
    qv::canvas_object_leaving(*this, entity);
}

void CDiagramEditor::EntityListChanged()
{
    qv::canvas_objects_changed(*this);
}

// ------------------------------------------------------------------ fitting and centring

bool CDiagramEditor::RequestFitZoom(int width, int height)
{
    // Only the document's total size is checked. The SetZoom call has no effect, so the result
    // only tells whether there is anything to fit.
    if (m_objs == nullptr)
        return false;
    qv::Size total = m_objs->GetTotalSize();
    if (total.cx == 0 || total.cy == 0)
        return false;
    // The marker size is added on both sides of each axis so that the page markers fit too.
    total.cx += m_markerSize.cx * 2;
    total.cy += m_markerSize.cy * 2;
    SetZoom(std::min(static_cast<double>(width) / total.cx, static_cast<double>(height) / total.cy));
    return true;
}

bool CDiagramEditor::FitRect(int x, int y, int width, int height)
{
    if (!RequestFitZoom(width, height))
        return false;
    // Scrolling happens only while the horizontal bar is shown; page point x minus the marker
    // width then lands at the view's left edge, and likewise for y.
    if (GetScrollInfo(Qt::Horizontal).shown) {
        SetHScroll(qv::to_int_rounded((x - m_markerSize.cx) * m_zoom));
        SetVScroll(qv::to_int_rounded((y - m_markerSize.cy) * m_zoom));
    }
    return true;
}

void CDiagramEditor::FitUsedArea()
{
    if (m_objs == nullptr)
        return;
    const qv::Point start = m_objs->GetStartPoint();
    FitRect(start.x, start.y, viewport()->width(), viewport()->height());
    Redraw();
}

void CDiagramEditor::CentreOnObjects()
{
    if (m_objs == nullptr || GetSelectCount() == 0)
        return;
    const qv::Point start = m_objs->GetStartPoint();
    const qv::Size total = m_objs->GetTotalSize();
    const QSize client = viewport()->size();
    // An area larger than the view falls back to FitUsedArea, which scrolls its start to the
    // corner instead.
    if (client.width() < total.cx || client.height() < total.cy) {
        FitUsedArea();
        return;
    }
    // Centres the area: with start.x 1000, a total width of 200 and a view 800 wide, the scroll
    // becomes 700 and the area shows at client x 300 to 500. A negative result becomes 0 in
    // SetHScroll.
    SetHScroll(start.x - (client.width() - total.cx) / 2);
    SetVScroll(start.y - (client.height() - total.cy) / 2);
    Redraw();
}

void CDiagramEditor::CentreOnObject(CDiagramEntity* obj)
{
    if (obj == nullptr)
        return;
    // Normalized, so an object drawn from right to left still yields a positive width and height.
    const qv::Rect rect = obj->GetRect().Normalized();
    const QSize client = viewport()->size();
    if (client.width() < rect.Width() || client.height() < rect.Height()) {
        FitUsedArea();
        return;
    }
    SetHScroll(rect.left - (client.width() - rect.Width()) / 2);
    SetVScroll(rect.top - (client.height() - rect.Height()) / 2);
    Redraw();
}

// ------------------------------------------------------------------ painting

void CDiagramEditor::Redraw()
{
    // update() only schedules a repaint, so several calls within one event cost one paint.
    viewport()->update();
}

void CDiagramEditor::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    PaintViewport(painter);
    // A screen reader hears what the picture now shows.
    qv::canvas_painted(*this);
}

void CDiagramEditor::PaintViewport(QPainter& painter)
{
    const qv::TextColorSession textColor(painter);
    const QSize client = viewport()->size();
    const int h = GetHScroll();
    const int v = GetVScroll();
    const qv::Size page = GetVirtualSize();
    // The painted page is one pixel wider and taller than the page, so lines on its right and
    // bottom edges, such as the last grid line, fall inside it.
    const qv::Rect pageRect{0, 0, qv::to_int_rounded(page.cx * m_zoom) + 1,
                            qv::to_int_rounded(page.cy * m_zoom) + 1};
    // The whole client area is filled in the non-client colour first; the page then covers its
    // part, and whatever lies beyond the page keeps that colour.
    EraseBackground(&painter, {0, 0, client.width(), client.height()});
    painter.save();
    // Translating by the scroll position lets Draw work in zoomed page coordinates; the rubber
    // band, kept in client coordinates, is drawn after the restore.
    painter.translate(-h, -v);
    Draw(&painter, pageRect);
    painter.restore();
    DrawRubberBand(painter);
}

void CDiagramEditor::Draw(QPainter* dc, const qv::Rect& rect)
{
    // The layers go back to front: background, grid, margins and objects, then the blink frame,
    // page markers and panning marker on top.
    DrawBackground(dc, rect, m_zoom);
    if (IsGridVisible())
        DrawGrid(dc, rect, m_zoom);
    if (m_margin)
        DrawMargins(dc, rect, m_zoom);
    DrawObjects(dc, m_zoom);
    if (m_blinkShown != nullptr)
        DrawBlinkFrame(dc);
    // Page markers show only while the page is both resizable and selected.
    if (m_resize && m_selectPage)
        DrawPageMarkers(dc);
    if (m_panning)
        DrawPanningMarker(dc);
}

void CDiagramEditor::Print(QPainter* dc, const qv::Rect& rect, double zoom)
{
    const qv::TextColorSession textColor(*dc);
    const qv::PagePixelScope pixel(*dc, zoom);
    // Every object is unselected before drawing, so no selection markers reach the print; the
    // selection is not restored afterwards.
    if (m_objs != nullptr)
        m_objs->UnselectAll();
    DrawBackground(dc, rect, zoom);
    DrawObjects(dc, zoom);
}

bool CDiagramEditor::PrintPage(QPagedPaintDevice* printer, int screenDpi, int sheets)
{
    if (printer == nullptr || screenDpi <= 0 || sheets < 1)
        return false;
    // Example: a 600 dpi printer and a 96 dpi screen give scale 6, so a page of 800 x 600 is
    // printed into a rectangle of 4800 x 3600.
    const double scale = PrintScale(printer->logicalDpiX(), screenDpi);
    const qv::Size page = GetVirtualSize();
    const qv::Rect rect{0, 0, qv::to_int_rounded(page.cx * scale), qv::to_int_rounded(page.cy * scale)};
    // The background is white only while printing; the saved colour comes back whatever the
    // outcome.
    const std::uint32_t remembered = m_bkgndCol;
    m_bkgndCol = kPrintBackground;
    QPainter painter;
    bool printed = painter.begin(printer);
    if (printed) {
        for (int sheet = 0; sheet < sheets && printed; ++sheet) {
            // Each sheet after the first needs newPage; the first failure stops the loop and the
            // call returns false.
            printed = sheet == 0 || printer->newPage();
            if (printed) {
                const qv::PageResolutionScope resolution(painter, screenDpi);
                Print(&painter, rect, scale);
            }
        }
        painter.end();
    }
    m_bkgndCol = remembered;
    // Print unselected every object, so the view is repainted.
    Redraw();
    return printed;
}

double CDiagramEditor::PrintScale(int printerDpi, int screenDpi)
{
    if (screenDpi <= 0 || printerDpi <= 0)
        return 1.0;
    // The ratio is truncated: a 300 dpi printer on a 96 dpi screen prints at 3, not 3.125.
    const int whole = printerDpi / screenDpi;
    return whole > 0 ? static_cast<double>(whole) : static_cast<double>(printerDpi) / screenDpi;
}

void CDiagramEditor::EraseBackground(QPainter* dc, const qv::Rect& rect)
{
    dc->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                 qv::to_qcolor(m_nonClientBkgndCol));
}

void CDiagramEditor::DrawBackground(QPainter* dc, const qv::Rect& rect, double zoom)
{
    dc->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                 qv::to_qcolor(m_bkgndCol));
    // A null or empty picture is skipped; otherwise it is drawn at the rectangle's top-left
    // corner.
    if (m_backgroundPicture != nullptr && !m_backgroundPicture->isNull())
        qv::draw_picture(*dc, {rect.left, rect.top}, *m_backgroundPicture, zoom);
}

void CDiagramEditor::DrawGrid(QPainter* dc, const qv::Rect& rect, double zoom)
{
    const qv::Size grid = GetGridSize();
    // A zero or negative grid size draws nothing, which also keeps the divisions below from
    // dividing by zero.
    if (grid.cx <= 0 || grid.cy <= 0)
        return;
    qv::select_solid_pen(*dc, m_gridCol, 1);
    if (m_gridStyle != 0) {
        QPen pen = dc->pen();
        pen.setStyle(pen_style(m_gridStyle));
        dc->setPen(pen);
    }
    const qv::Size page = GetVirtualSize();
    // Lines run from 0 through the last whole grid step inside the page: a page 100 wide with grid
    // 8 gives 12 columns and 13 lines, at 0, 8, ..., 96.
    const int columns = page.cx / grid.cx;
    const int rows = page.cy / grid.cy;
    for (int i = 0; i <= columns; ++i) {
        const int x = qv::to_int_rounded(grid.cx * i * zoom);
        qv::draw_line(*dc, {x, 0}, {x, rect.Height()});
    }
    for (int j = 0; j <= rows; ++j) {
        const int y = qv::to_int_rounded(grid.cy * j * zoom);
        qv::draw_line(*dc, {0, y}, {rect.Width(), y});
    }
    qv::select_black_pen(*dc);
}

void CDiagramEditor::DrawMargins(QPainter* dc, const qv::Rect& rect, double zoom)
{
    qv::select_solid_pen(*dc, m_marginColor, 0);
    const int ml = qv::to_int_rounded(m_leftMargin * zoom);
    const int mt = qv::to_int_rounded(m_topMargin * zoom);
    const int mr = qv::to_int_rounded(m_rightMargin * zoom);
    const int mb = qv::to_int_rounded(m_bottomMargin * zoom);
    const qv::Point topLeft{rect.left + ml, rect.top + mt};
    // The rectangle is one larger than the page, so subtracting 1 puts the right and bottom lines
    // at the page size minus the margin: a page 500 wide gives rect.right 501, and a right margin
    // of 20 puts the line at x 480.
    const qv::Point bottomLeft{rect.left + ml, rect.bottom - mb - 1};
    const qv::Point topRight{rect.right - mr - 1, rect.top + mt};
    const qv::Point bottomRight{rect.right - mr - 1, rect.bottom - mb - 1};
    // Only sides with a nonzero margin get a line.
    if (m_leftMargin != 0)
        qv::draw_line(*dc, topLeft, bottomLeft);
    if (m_rightMargin != 0)
        qv::draw_line(*dc, topRight, bottomRight);
    if (m_topMargin != 0)
        qv::draw_line(*dc, topLeft, topRight);
    if (m_bottomMargin != 0)
        qv::draw_line(*dc, bottomLeft, bottomRight);
    qv::select_black_pen(*dc);
}

void CDiagramEditor::DrawObjects(QPainter* dc, double zoom)
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        if (CDiagramEntity* obj = GetObject(i))
            obj->DrawObject(dc, zoom);
    }
}

void CDiagramEditor::DrawBlinkFrame(QPainter* dc)
{
    if (m_objs == nullptr || m_blinkShown == nullptr)
        return;
    const qv::Rect r = m_blinkShown->GetRect();
    const int l = r.left - kBlinkFrameMargin;
    const int t = r.top - kBlinkFrameMargin;
    const int rr = r.right + kBlinkFrameMargin;
    const int b = r.bottom + kBlinkFrameMargin;
    qv::select_solid_pen(*dc, kBlinkColor, kBlinkPenWidth);
    // The fifth point repeats the first to close the frame.
    const std::array<QPoint, 5> points{QPoint(l, t), QPoint(rr, t), QPoint(rr, b), QPoint(l, b), QPoint(l, t)};
    dc->drawPolyline(points.data(), static_cast<int>(points.size()));
    qv::select_black_pen(*dc);
}

void CDiagramEditor::DrawPageMarkers(QPainter* dc)
{
    qv::select_black_brush(*dc);
    for (int marker : {2, 3, 4, 5, 6, 7, 9, 8})
        qv::draw_rectangle(*dc, GetPageMarkerRect(marker));
}

void CDiagramEditor::DrawPanningMarker(QPainter* dc)
{
    // The origin is in client coordinates; adding the scroll position moves it into the translated
    // painter's page space, so the marker stays under the point where panning began.
    const int x = m_panOrigin.x() + GetHScroll();
    const int y = m_panOrigin.y() + GetVScroll();
    qv::select_white_brush(*dc);
    qv::select_solid_pen(*dc, kPanningMarkerPen, 0);
    // An outer circle of radius 16 with a grey centre dot of radius 4.
    qv::draw_ellipse(*dc, {x - 16, y - 16, x + 16, y + 16});
    dc->setBrush(QColor(192, 192, 192));
    qv::draw_ellipse(*dc, {x - 4, y - 4, x + 4, y + 4});
    qv::select_black_pen(*dc);
}

void CDiagramEditor::DrawRubberBand(QPainter& painter) const
{
    // The band shows only during a rubber-band drag, and a band that has not moved yet draws
    // nothing.
    if (m_interactMode != ModeRubberBand)
        return;
    const qv::Rect band = m_selectionRect.Normalized();
    if (band.left == band.right && band.top == band.bottom)
        return;
    // A dotted focus frame along the inside of the band.
    QPen pen(Qt::black, 0, Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Width and height minus 1 keep the frame inside the band; the max keeps a band one pixel thin
    // from going negative.
    painter.drawRect(QRect(band.left, band.top, std::max(band.Width() - 1, 0), std::max(band.Height() - 1, 0)));
}

// ------------------------------------------------------------------ Qt events

void CDiagramEditor::resizeEvent(QResizeEvent* event)
{
    // The base class updates the viewport's geometry first, so SetupScrollbars reads the new size.
    QAbstractScrollArea::resizeEvent(event);
    SetupScrollbars();
}
