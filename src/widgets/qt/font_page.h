#pragma once
// The font page of a widget: its font item, with the widget's title as the
// sample text. Nothing on it can be refused.

#include "widgets/qt/java_font_dlg.h"

class idlgCFont : public CJavaFontDlg {
    Q_OBJECT

public:
    static constexpr const char* kPageKey = "FONTITEM";
    static constexpr int kTitleId = 22190;

    explicit idlgCFont(QWidget* parent = nullptr);

    void Load(const CUMLEntity& widget) override;
    // Reads the controls (a typed size below 12 then shows "12"); accepts.
    bool Validate() override;
    void Store(CUMLEntity& widget) override;

    // The item and the sample text (the widget's title).
    void SetItem(const FONTITEM& item, const QString& sampleText);
};
