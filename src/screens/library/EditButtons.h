#pragma once

#include <QSize>

class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace velkora {

class tCtrlSkinBtnIcon;

/// The foot of a definition editor: Edit, and Save in its place while editing, Cancel beside them, and Play at the
/// right. The editor connects them and shows the ones that its state allows.
struct tEditButtons {
    QPushButton* Edit;
    QPushButton* Save;
    QPushButton* Cancel;
    tCtrlSkinBtnIcon* Play;
};

tEditButtons MakeEditButtons(QWidget& aPanel, QSize aPanelSize);

/// Gives a definition editor's panel its dark rounded face and its size. The face is dark, since the drop-down lists'
/// light text could not be read on a light one.
void StyleEditorPanel(QWidget& aPanel, QSize aPanelSize);

/// A caption of a definition editor at a fixed place, showing its text as it is.
QLabel* MakeEditorLabel(QWidget* aParent, const char* aName, const QRect& aRect, double aFontSize = 15);

} // namespace velkora
