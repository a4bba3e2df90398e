#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// What the dialog manager keeps for each dialog it made; set once at creation.
struct PopupProperties
{
    PopupProperties(QString popupName_, bool modal_, bool center_, bool stackPopup_, int group_, QWidget* parent_)
        : popupName(std::move(popupName_)), modal(modal_), center(center_), stackPopup(stackPopup_), group(group_),
          parent(parent_)
    {
    }

    // Unique among the registered dialogs; a show of the name reuses the dialog.
    QString popupName;
    // Input to everything beneath the dialog is blocked while it is shown.
    bool modal;
    // Centred when shown, when its size changes and when the window is resized.
    bool center;
    // Opens over the current top dialog without hiding it.
    bool stackPopup;
    // 0 none, 1 login, 2 draw, 37707 errors and warnings.
    int group;
    // What the dialog is centred over.
    QPointer<QWidget> parent;
};
