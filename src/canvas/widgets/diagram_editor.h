#pragma once
// The canvas window: shows a canvas document on a scrolling virtual page and
// lets the user edit it. The viewport paints the page (background, grid,
// margins, objects, blink frame, page markers, panning marker); the scroll bars
// carry the page's ranges and page sizes. Mouse and keys select, move, resize
// and place objects, draw a rubber band and resize the page; the edit commands
// (cut, copy, paste, undo, group, delete, align, same size, z-order) work on
// the selection; the one shown property dialog follows the selection.
//
// The window works on a document it is given (or one of its own) and never
// owns objects itself. Page coordinates are page units; client coordinates are
// viewport pixels. On screen the zoom is always 1.0, so the scroll position is
// the only offset between the two; printing hands its own scale to the objects.
// The page canvas derives from it and overrides the virtual handlers.

#include "canvas/entity_removal_observer.h"
#include "canvas/geometry.h"
#include "canvas/widgets/canvas_menu_entry.h"

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDiagramEntity;
class CDiagramEntityContainer;
class CDiagramMenu;
class CExportData;
class QAction;
class QImage;
class QMenu;
class QPagedPaintDevice;
class QPainter;

class CDiagramEditor : public QAbstractScrollArea, public qv::EntityRemovalObserver {
    Q_OBJECT

public:
    // Interaction modes.
    enum InteractMode : int {
        ModeNone = 0,
        ModeRubberBand = 1,
        ModeMoving = 2,
        ModeResizing = 3,
        ModeDrawing = 4,
        ModeResizingPage = 5,
    };

    // Restraint areas: none, the page, the page inside the margins.
    enum Restraint : int { RestraintNone = 0, RestraintVirtual = 1, RestraintMargin = 2 };

    // Key groups the canvas handles (SetKeyFlags); all by default.
    enum KeyFlag : unsigned {
        KeyArrow = 0x01,
        KeyPgUpDown = 0x04,
        KeyDelete = 0x08,
        KeyEscape = 0x10,
        KeyInsert = 0x20,
        KeyPlusMinus = 0x40,
        KeyCtrl = 0x80,
        KeyAll = 0xFFFFFFFFu,
    };

    // Timer ids: middle-button panning (every 10 ms) and the blink (every 500 ms).
    static constexpr unsigned kPanningTimer = 100;
    static constexpr unsigned kBlinkTimer = 101;

    // A scroll bar as the page sees it: positions 0 .. max, of which `page`
    // units are visible at once; max and page are 0 while the page fits.
    struct ScrollInfo {
        bool shown = false;
        int max = 0;
        int page = 0;
        int pos = 0;
    };

    explicit CDiagramEditor(QWidget* parent = nullptr);
    ~CDiagramEditor() override;

    // ---- document
    // A document given here must outlive the window, or be replaced first
    // (SetDiagramEntityContainer); the window never deletes it.
    // Binds the document (null: the window makes an empty one of its own) and
    // settles the page size: a page of 0 x 0 takes the viewport's size.
    virtual bool Create(CDiagramEntityContainer* objs = nullptr);
    CDiagramEntityContainer* GetDiagramEntityContainer() const { return m_objs; }
    void SetDiagramEntityContainer(CDiagramEntityContainer* objs);
    // The part of the document the window shows when not the whole, as a
    // screen reader names it after the canvas ("package Drives"); "" for the whole.
    virtual std::string GetShownPartCaption() const { return {}; }

    // Resets the view state: no interaction, zoom 1.0, scrolled to 0,0, no
    // panning, the object waiting to be placed deleted. The document stays.
    virtual void Clear();
    virtual void AddObject(std::unique_ptr<CDiagramEntity> obj);
    virtual void SetObjectRect(CDiagramEntity* obj, const qv::Rect& rect);

    int GetObjectCount() const;
    CDiagramEntity* GetObject(int index) const;
    int GetSelectCount() const;
    bool IsAnyObjectSelected() const;
    // The last selected object in array order; with none selected the last object.
    CDiagramEntity* GetSelectedObject() const;
    // Selects the object alone (its group with it), as a click on it does; a
    // shown property dialog follows. Nothing for an object not on the canvas.
    void SelectObject(CDiagramEntity* obj);

    // The document header and every object's record; clears the modified flag.
    virtual void Save(std::vector<std::string>& lines);
    virtual bool LoadHeader(const std::string& header);
    virtual void SaveObjects(std::vector<std::string>& lines);

    // ---- settings (colours are 0x00BBGGRR)
    void SetBackgroundColor(std::uint32_t color);
    std::uint32_t GetBackgroundColor() const { return m_bkgndCol; }
    void SetNonClientColor(std::uint32_t color);
    std::uint32_t GetNonClientColor() const { return m_nonClientBkgndCol; }
    void ShowGrid(bool visible);
    bool IsGridVisible() const;
    void SetGridColor(std::uint32_t color);
    std::uint32_t GetGridColor() const { return m_gridCol; }
    // 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot.
    void SetGridPenStyle(int style);
    int GetGridPenStyle() const { return m_gridStyle; }
    // Only the width is used, as the grid's width and height.
    void SetGridSize(qv::Size size);
    qv::Size GetGridSize() const;
    void SetSnapToGrid(bool snap);
    bool GetSnapToGrid() const;
    void SetPageResizable(bool resizable) { m_resize = resizable; }
    bool IsPageResizable() const { return m_resize; }
    void SetPageEdgeBand(int band) { m_restraint_band = band; }
    int GetPageEdgeBand() const { return m_restraint_band; }
    void SetMargins(int left, int top, int right, int bottom);
    void GetMargins(int& left, int& top, int& right, int& bottom) const;
    void SetMarginColor(std::uint32_t color);
    std::uint32_t GetMarginColor() const { return m_marginColor; }
    void ShowMargins(bool visible);
    bool IsMarginVisible() const { return m_margin; }
    void SetRestraints(int restraint) { m_restraint = restraint; }
    int GetRestraints() const { return m_restraint; }
    // Ends a placement that is going on and deletes the waiting object.
    void SetPlaceRepeatedly(bool repeat);
    bool GetPlaceRepeatedly() const { return m_placeRepeatedly; }
    void SetZoomStep(double step) { m_zoomStep = step; }
    double GetZoomStep() const { return m_zoomStep; }
    // Requests to change the zoom are ignored: the canvas draws at 1.0.
    virtual void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    void SetMarkerSize(qv::Size size) { m_markerSize = size; }
    qv::Size GetMarkerSize() const { return m_markerSize; }
    void SetKeyFlags(unsigned flags) { m_keyFlags = flags; }
    unsigned GetKeyFlags() const { return m_keyFlags; }
    // 0 the wheel scrolls, 1 it asks for a zoom change.
    void SetScrollWheelMode(int mode) { m_scrollWheelMode = mode; }
    int GetScrollWheelMode() const { return m_scrollWheelMode; }
    // The menu of the empty canvas (the previous one is deleted).
    void SetPopupMenu(std::unique_ptr<CDiagramMenu> menu);
    CDiagramMenu* GetPopupMenu() const { return m_popupMenu.get(); }
    void SetModified(bool modified);
    bool IsModified() const;
    // The picture drawn at the page's top-left corner, unscaled (not owned).
    void SetBackgroundPicture(const QImage* picture);

    // ---- virtual page
    // The document's page size; a 0 width or height is taken from the viewport.
    qv::Size GetVirtualSize() const;
    // Sets the page size and marks the document modified.
    void SetVirtualSize(qv::Size size);
    void SetInternalVirtualSize(qv::Size size);
    // The largest right and bottom side over all objects, rounded.
    qv::Size GetObjectsExtent() const;

    // ---- coordinates
    void ScreenToVirtual(qv::Point& point) const;
    void ScreenRectToVirtual(qv::Rect& rect) const;
    void VirtualToScreen(qv::Rect& rect) const;
    void ZoomPoint(qv::Point& point) const;

    // ---- scrolling and panning
    void SetupScrollbars();
    ScrollInfo GetScrollInfo(Qt::Orientation orientation) const;
    // Positions; a negative one becomes 0, one past the end the last position.
    void SetHScroll(int pos);
    void SetVScroll(int pos);
    int GetHScroll() const;
    int GetVScroll() const;
    // Scrolls by delta when the page is larger than the viewport; the distance
    // really scrolled.
    int ScrollHorizontally(int delta);
    int ScrollVertically(int delta);
    // Scrolls by 10 towards a point outside the viewport; the distances scrolled.
    qv::Size AutoScroll(QPoint client);
    void SetPanning(bool panning);
    bool IsPanning() const { return m_panning; }
    void SetPanningOrigin(QPoint origin) { m_panOrigin = origin; }
    QPoint GetPanningOrigin() const { return m_panOrigin; }

    // ---- page markers (zoomed page coordinates)
    virtual qv::Rect GetPageMarkerRect(int marker) const;
    // 0 outside the page, 1 on it, 2..9 on a page marker.
    virtual int GetPageHitCode(qv::Point page) const;
    virtual Qt::CursorShape GetPageCursor(int hitCode) const;

    // ---- blink: a red frame around the object, five times in five seconds.
    void BlinkObject(CDiagramEntity* obj);
    CDiagramEntity* GetBlinkTarget() const { return m_blinkTarget; }
    // The object whose frame is drawn right now (none in the dark half-periods).
    CDiagramEntity* GetBlinkShown() const { return m_blinkShown; }

    // The timers' work; their QTimers call it, and tests call it to tick them.
    virtual void OnTimer(unsigned id);
    bool IsTimerRunning(unsigned id) const;

    // ---- fitting and centring (they only scroll: the zoom stays 1.0)
    bool RequestFitZoom(int width, int height);
    bool FitRect(int x, int y, int width, int height);
    void FitUsedArea();
    void CentreOnObjects();
    void CentreOnObject(CDiagramEntity* obj);

    // ---- painting
    // What a repaint of the viewport draws, into any painter of the
    // viewport's size.
    void PaintViewport(QPainter& painter);
    virtual void Draw(QPainter* dc, const qv::Rect& rect);
    // Unselects every object, then draws the background and the objects at
    // the given scale (no grid, margins or markers).
    virtual void Print(QPainter* dc, const qv::Rect& rect, double zoom);
    // Prints the page on a printer (or PDF writer) at the print scale, on
    // white; the view's print command. The page looks as on the canvas: sizes
    // in points are taken at the screen's resolution, then scaled. With
    // several sheets the page is printed that often, each on a sheet of its
    // own (the copies of a printer that makes none itself).
    bool PrintPage(QPagedPaintDevice* printer, int screenDpi, int sheets = 1);
    // The print scale: printer dots per inch divided by the screen's,
    // truncated (a 600 dpi printer and a 96 dpi screen print at 6); a printer
    // coarser than the screen, whose truncated ratio is 0, prints at the true
    // ratio (72 dpi on a 96 dpi screen: 0.75).
    static double PrintScale(int printerDpi, int screenDpi);
    virtual void EraseBackground(QPainter* dc, const qv::Rect& rect);
    virtual void DrawBackground(QPainter* dc, const qv::Rect& rect, double zoom);
    virtual void DrawGrid(QPainter* dc, const qv::Rect& rect, double zoom);
    virtual void DrawMargins(QPainter* dc, const qv::Rect& rect, double zoom);
    virtual void DrawObjects(QPainter* dc, double zoom);
    virtual void DrawBlinkFrame(QPainter* dc);
    virtual void DrawPageMarkers(QPainter* dc);
    virtual void DrawPanningMarker(QPainter* dc);

    // ---- placing a new object
    // Keeps the object as the one the next click places (the previous one is
    // deleted) and shows the cross cursor; null ends placing.
    virtual void StartDrawingObject(std::unique_ptr<CDiagramEntity> obj);
    CDiagramEntity* GetDrawingObject() const { return m_drawObj.get(); }
    bool IsDrawingObject() const { return m_drawObj != nullptr && m_drawing; }
    void SetInteractMode(int mode, int subMode = 0);
    int GetInteractMode() const { return m_interactMode; }
    int GetSubMode() const { return m_subMode; }
    // Placing by keys (Enter or Ctrl+Enter while an object waits): a copy of
    // the waiting object at its default size where the user sees it
    // (PlaceInView), selected alone, as one undo step; placing ends unless
    // it repeats. False when nothing waits.
    virtual bool PlaceDrawingObjectInView();
    // The top-left corner, in page units, where the keys place an object of
    // that size: the middle of the visible part of the page, else the place
    // nearest to it there that no object shown covers (on the grid when
    // snapping); with no room in view, the free place of the page nearest
    // to it (placing scrolls it into view); the middle when none is free.
    qv::Point PlaceInView(qv::Size size) const;
    // Escape while an object waits: placing ends and the waiting object goes.
    void LeaveDrawingTool();
    // What a screen reader is told of the tool armed: which object waits and
    // how to place it, or how to leave; "" while nothing waits.
    virtual QString DrawingToolHint() const;
    // Tells a screen reader the text, as a description of the canvas that
    // changed (a reader speaks that of the object it has the focus on); it
    // stays the description while an object waits, else it goes again. When
    // the keys are on an object, the text is told of the object too.
    void TellReader(const QString& text);
    // The rubber band in client coordinates, as dragged (not normalised).
    qv::Rect GetRubberBand() const { return m_selectionRect; }
    CDiagramEntity* GetMoveReference() const { return m_multiSelObj; }
    bool IsPageSelected() const { return m_selectPage; }

    // ---- edit commands (nothing without a document)
    virtual void Cut();
    virtual void Copy();
    virtual void Paste();
    virtual void Undo();
    virtual void Group();
    virtual void Ungroup();
    virtual void SelectAll();
    void UnselectAll();
    virtual void DeleteAllSelected();
    void DuplicateSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void BringSelectedToFront();
    void SendSelectedToBack();
    virtual void LeftAlignSelected();
    virtual void RightAlignSelected();
    virtual void TopAlignSelected();
    virtual void BottomAlignSelected();
    virtual void MakeSameSizeSelected();
    virtual void MakeSameWidthSelected();
    virtual void MakeSameHeightSelected();

    // A command from a menu: the object commands 100..200 and the edit commands.
    virtual void OnCommand(unsigned command);
    // The command to the selected objects, as one undo step when it
    // changes the document (qv::EditStep); a cut takes its step before.
    virtual void OnObjectCommand(unsigned command);

    // ---- properties
    // One selected object: its dialog; several: a message; none: nothing.
    // Every way of asking for the properties (keys, menus, double click, the
    // dialog following the selection) comes here.
    virtual void ShowProperties();
    void ShowPropertiesOnPage(const CExportData* message);
    // Moves the shown property dialog to the selected object (asking first
    // whether unapplied edits are to be applied); opens none when none is
    // shown. The dialog of another page's object moves here only to one
    // selected object.
    virtual void SyncPropertyDialog();

    // ---- popup menus (screen coordinates)
    // The menu of the canvas, for the selection as it is (several objects
    // or none), at the screen point. Opened by keys, its first entry is
    // active (menu_by_keys.h).
    void ShowPopup(QPoint screen, bool byKeys = false);
    // The object's menu (ObjectMenuEntries) at the screen point; the chosen
    // command runs once the menu has closed.
    void ShowObjectPopup(CDiagramEntity* obj, QPoint screen, bool byKeys = false);
    // The canvas's menu with its entries enabled for the canvas as it is now
    // (built on first use).
    QMenu* PageMenu();
    // The entries of the object's menu: the object's own here.
    virtual qv::CanvasMenuEntries ObjectMenuEntries(const CDiagramEntity& obj) const;
    // The menu the keys open (Shift+F10, the Menu key): the one selected
    // object's at the object, else the canvas's at the view's corner.
    void ShowMenuByKeys();
    // Whether the key opens the menu.
    static bool IsMenuKey(int key, Qt::KeyboardModifiers modifiers);
    // Tab and Shift+Tab: the next (previous) object shown selected alone,
    // in z-order and round; the first (last) when none is selected; it
    // comes into view.
    void SelectNextObject(bool backwards);
    // Scrolls the least that shows the whole object with its selection
    // markers; one larger than the view shows its top left corner.
    void ScrollIntoView(const CDiagramEntity& obj);
    // SelectObject, then the object scrolled into view: where keys or a
    // screen reader reach an object, it is shown whole.
    void SelectObjectInView(CDiagramEntity* obj);
    // The one object selected, which the keys work on; null for none or several.
    CDiagramEntity* KeyTarget() const;

    // ---- snapping and restraints (page units)
    int SnapX(double x) const;
    int SnapY(double y) const;
    bool IsOutsideRestraints(qv::Point point) const;
    void RestrainPoint(double& x, double& y) const;
    void RestrainRect(double& left, double& top, double& right, double& bottom) const;
    void AdjustMoveOffset(double& dx, double& dy) const;

    // The cursor the canvas wants at the mouse position; none leaves the arrow.
    virtual std::optional<Qt::CursorShape> UpdateCursor() const;

    // ---- mouse and key handlers (client coordinates)
    virtual void OnLButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnMouseMove(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnLButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnLButtonDblClk(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnRButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnRButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnMButtonDown(Qt::KeyboardModifiers modifiers, QPoint point);
    virtual void OnMouseWheel(int delta, QPoint point);
    // True when the key was one of the canvas's.
    virtual bool OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    virtual void OnKillFocus();

    // Forgets the object before the document deletes it.
    void EntityRemoving(CDiagramEntity* entity) override;
    // Tells the canvas's screen-reader interface that its list is stale.
    void EntityListChanged() override;
    // The document's removal gate: when the objects leaving hold the object
    // of the shown property dialog and the dialog holds edits not yet
    // applied, the dialog's question decides. Cancel keeps the objects (the
    // command asking changes nothing); No lets the edits go with the command;
    // Yes applies them first (see the definition for an undo).
    bool MayEntitiesLeave(const std::vector<const CDiagramEntity*>& leaving, qv::EntityLeaving why) override;

protected:
    // Repaints the viewport.
    void Redraw();
    // Ends a drag that is going on (moving, resizing, rubber band, page resize).
    void EndDrag();
    // Whether a move of the held button to the client point drags what its
    // press took to move or resize: a press is a click, which moves nothing,
    // until the pointer leaves the distance within which two presses are
    // one double click; from then on the drag goes on to the release. A
    // mode set by SetInteractMode (a link being drawn) follows the mouse at
    // once.
    bool DragsAt(QPoint point);
    // Runs a popup menu at a screen point; the chosen action or null.
    virtual QAction* TrackPopupMenu(QMenu* menu, QPoint screen);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The menu asked for from the keyboard (the mouse's right button has its
    // own way through the button handlers).
    void contextMenuEvent(QContextMenuEvent* event) override;
    // The keys come back (from a menu, a dialog, another window): a screen
    // reader is told the canvas's focus, on the object the keys work on.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

    // The canvas's description is the tool's hint (DrawingToolHint).
    void ShowDrawingToolHint();

    // A part of the page where an object's top-left corner may go, so that
    // the object lies inside it (page units).
    struct PlacingArea {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        PlacingArea Within(int l, int t, int r, int b) const
        {
            return {std::max(left, l), std::max(top, t), std::min(right, r), std::min(bottom, b)};
        }
        // The last corner that keeps the object inside; the first corner
        // when the object is larger (its top-left part shows).
        int MaxLeft(qv::Size size) const { return std::max(left, right - size.cx); }
        int MaxTop(qv::Size size) const { return std::max(top, bottom - size.cy); }
        qv::Point Middle(qv::Size size) const
        {
            return {std::clamp(left + (right - left - size.cx) / 2, left, MaxLeft(size)),
                    std::clamp(top + (bottom - top - size.cy) / 2, top, MaxTop(size))};
        }
    };
    // The free place in the area nearest to `near` for an object of that
    // size (on the grid when snapping); none when every place is covered.
    std::optional<qv::Point> NearestFreePlace(qv::Size size, const PlacingArea& area, qv::Point near,
                                              const std::vector<CDiagramEntity*>& shown) const;
    // The point on the grid (when snapping) nearest to it inside the area.
    qv::Point Snapped(const PlacingArea& area, qv::Size size, qv::Point point) const;

private:
    void SetCursorShape(std::optional<Qt::CursorShape> shape);
    QPoint CursorClientPos() const;
    void StartTimer(unsigned id, int milliseconds);
    void KillTimer(unsigned id);
    void DrawRubberBand(QPainter& painter) const;
    // The left button's release at the client point: what its press started ends.
    void LeftButtonUp(Qt::KeyboardModifiers modifiers, QPoint point);
    void MoveSelection(double dx, double dy);
    void ResizeSelection(double dx, double dy);
    void ResizeByMarker(qv::Point page);
    void MoveByMouse(qv::Point page);
    void ResizePage(qv::Point page);
    // The restraint area, or false with restraints off.
    bool RestraintArea(double& left, double& top, double& right, double& bottom) const;
    // Client offset from an object's top-left corner to the point.
    QSize DragOffset(const CDiagramEntity* obj, QPoint point) const;
    void AlignSelected(int how);
    // The sides of every object, in the page's order.
    std::vector<std::array<double, 4>> ObjectSides() const;
    // The undo step before a move or resize by the mouse, and its end: the
    // page is modified when something moved, else the step goes.
    void SnapshotBeforeMoveOrResize();
    void EndMoveOrResize();

    CDiagramEntity* m_blinkTarget = nullptr;
    CDiagramEntity* m_blinkShown = nullptr;
    int m_blinkCounter = 0;
    double m_zoom = 1.0;
    double m_zoomStep = 0.01;
    int m_interactMode = ModeNone;
    int m_subMode = 0;
    qv::Rect m_selectionRect;
    QSize m_deltaPoint;
    bool m_drawing = false;
    bool m_placeRepeatedly = false;
    CDiagramEntity* m_multiSelObj = nullptr;
    std::vector<std::array<double, 4>> m_sidesBeforeMove;
    std::size_t m_undoBeforeMove = 0;
    // Where the left button went down, and whether what it took to move or
    // resize waits for the pointer to leave the click's distance (DragsAt).
    QPoint m_pressPoint;
    bool m_awaitingDrag = false;
    std::uint32_t m_bkgndCol = 0xFFFFFF;
    std::uint32_t m_nonClientBkgndCol = 0x808080;
    int m_restraint_band = 10;
    bool m_resize = false;
    bool m_selectPage = false;
    int m_gridStyle = 0;
    std::uint32_t m_gridCol = 0xC0C0C0;
    bool m_margin = false;
    std::uint32_t m_marginColor = 0xFF8080;
    int m_leftMargin = 0;
    int m_topMargin = 0;
    int m_rightMargin = 0;
    int m_bottomMargin = 0;
    int m_restraint = RestraintNone;
    qv::Size m_markerSize{8, 8};
    unsigned m_keyFlags = KeyAll;
    QPoint m_panOrigin;
    bool m_panning = false;
    CDiagramEntityContainer* m_objs = nullptr;
    std::unique_ptr<CDiagramMenu> m_popupMenu;
    std::unique_ptr<CDiagramEntity> m_drawObj;
    std::unique_ptr<CDiagramEntityContainer> m_internalData;
    const QImage* m_backgroundPicture = nullptr;
    int m_scrollWheelMode = 0;
    QTimer m_panningTimer;
    QTimer m_blinkTimer;
    bool m_settingUpScrollbars = false;
    QPoint m_lastMousePos;
    // The left button went down on the canvas and its release has not come.
    // A release that went elsewhere (to a window that opened meanwhile) is
    // made up for: what the press started ends as soon as a mouse move shows
    // the button up or the canvas loses the keys to another window.
    bool m_leftButtonHeld = false;
};
