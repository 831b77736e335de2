#pragma once
// A static control that draws an etched separator line: vertical when the
// control is taller than wide, else horizontal across its middle with an
// optional caption at the top.

#include <QWidget>

class CSeparator : public QWidget {
    Q_OBJECT

public:
    enum class CaptionAlign { Left, Center, Right };

    explicit CSeparator(QWidget* parent = nullptr);
    ~CSeparator() override;

    // The caption; unless no-prefix is set, "&x" underlines x and "&&" is "&".
    void SetCaption(const QString& caption);
    void SetCaptionAlign(CaptionAlign align);
    void SetNoPrefix(bool no_prefix);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    CaptionAlign m_align = CaptionAlign::Left;
    bool m_noPrefix = false;
};
