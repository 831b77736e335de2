#pragma once
// A push button that shows a colour as a swatch framed like a button; a click
// opens the colour dialog (unless select on click is off) and the clicked()
// signal then reaches the parent as well, after the new colour is set. The
// item pages, the page background dialog and some widget dialogs use it for
// every colour they edit. A screen reader hears what the box colours and its
// colour, once: its label said with it, else its name ("Fill colour: red 255, green 0, blue 0").

#include <QPushButton>

#include <cstdint>
#include <functional>
#include <optional>

class CColorBox : public QPushButton {
    Q_OBJECT
public:
    // Asks the user for a colour, starting from `initial` (0x00BBGGRR); the
    // table of 16 custom colours (may be null) is shown and updated. Nothing
    // when the user cancels.
    using ColorChooser =
        std::function<std::optional<std::uint32_t>(std::uint32_t initial, std::uint32_t* custom_colours, QWidget* parent)>;

    explicit CColorBox(QWidget* parent = nullptr);
    ~CColorBox() override;

    void SetColor(std::uint32_t colour);
    std::uint32_t GetColor() const { return m_color; }

    // What the box colours, as a screen reader names it; without one, what
    // its window calls it (its label or its tip, see accessible_names.h).
    void SetSubject(const QString& subject);

    void SetSelectOnClick(bool select) { m_selectOnClick = select; }
    bool GetSelectOnClick() const { return m_selectOnClick; }

    // The thin frame in the dark shadow colour instead of the button face colour.
    void SetDarkFrame(bool dark);
    bool GetDarkFrame() const { return m_darkFrame; }

    // The caller's table of 16 custom colours (not owned), or null.
    void SetCustomColors(std::uint32_t* colours) { m_customColors = colours; }

    // Runs the colour chooser; true when the user chose a different colour,
    // which is then set (and colorChosen emitted).
    bool SelectColor();

    // The chooser SelectColor runs; by default the system's colour dialog.
    void SetColorChooser(ColorChooser chooser) { m_chooser = std::move(chooser); }
    static std::optional<std::uint32_t> RunColorDialog(std::uint32_t initial, std::uint32_t* custom_colours,
                                                       QWidget* parent);

    QSize sizeHint() const override;

signals:
    // The user chose a different colour (SelectColor), now the box's.
    void colorChosen();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnClicked();
    void UpdateName();

    std::uint32_t m_color = 0;
    bool m_selectOnClick = true;
    bool m_darkFrame = false;
    std::uint32_t* m_customColors = nullptr;
    QString m_subject;
    ColorChooser m_chooser;
};
