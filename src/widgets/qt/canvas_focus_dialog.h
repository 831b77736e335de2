#pragma once
// A widget property dialog whose Cancel gives the focus back to the canvas
// after the canvas dialog's cancel (the input box, monitor, progress bar and
// multi-state image dialogs); Base is the dialog class it extends.

#include <QWidget>

template <class Base>
class CanvasFocusOnCancel : public Base {
public:
    using Base::Base;

    void OnCancel() override
    {
        Base::OnCancel();
        if (QWidget* canvas = this->GetRedrawWnd())
            canvas->setFocus(Qt::OtherFocusReason);
    }
};
