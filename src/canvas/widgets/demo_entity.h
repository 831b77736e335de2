#pragma once
// A small object kind for trying the canvas window before the page widgets
// exist: a filled rectangle with its title in the middle. It is used by the
// screen gallery, the canvas window's tests and its benchmark.
//
// Like a page widget it owns its property dialog; the dialog comes from a
// maker the program installs (the model itself stays free of windows).

#include "canvas/diagram_entity.h"

#include <QFont>
#include <QStaticText>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CDemoEntity : public CDiagramEntity {
public:
    using DialogMaker = std::function<std::unique_ptr<qv::PropertyDialogHook>()>;

    CDemoEntity();
    ~CDemoEntity() override;

    std::unique_ptr<CDiagramEntity> Clone() const override;
    void Copy(const CDiagramEntity* src) override;
    void Draw(QPainter* dc, const qv::Rect& rect) override;
    void DrawSelectionMarkers(QPainter* dc, const qv::Rect& rect) override;

    // Fill colour, 0x00BBGGRR.
    std::uint32_t GetFillColor() const { return m_fill; }
    void SetFillColor(std::uint32_t color) { m_fill = color; }

    // Every demo object made afterwards gets a dialog from the maker (none
    // while no maker is installed).
    static void SetDialogMaker(DialogMaker maker);
    static DialogMaker GetDialogMaker();

private:
    // The title laid out once for the zoom and the width it was drawn at,
    // cut short with an ellipsis where it does not fit.
    void PrepareTitle(const std::string& title, double zoom, int width);

    std::uint32_t m_fill = 0xF0E0C0;
    QStaticText m_titleText;
    std::string m_titleLaidOut;
    QFont m_titleFont;
    double m_titleZoom = 0.0;
    int m_titleWidth = -1;
    std::unique_ptr<qv::PropertyDialogHook> m_dialog;
};
