#pragma once

#include "glyphs/symbols/VectorSymbolID.h"

#include <QWidget>

#include <array>

class QLabel;

namespace velkora {

class tCtrlSkinBtnIcon;
class tInstStaff;
struct tSkinBtnHost;

/// The minus and plus buttons in a staff's top right corner. The zoom shows below them while the pointer is on them.
class tZoomButtons : public QWidget {
public:
    static constexpr int cZoomStep = 10;

    explicit tZoomButtons(tInstStaff& aStaff);

    void SetSkinBtnHost(const tSkinBtnHost* aSkin);
    /// Follows the width of the staff.
    void Place();

protected:
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

private:
    tCtrlSkinBtnIcon* AddButton(int aLeft, tVectorSymbolID aSymbol, int aStep);

    tInstStaff& fStaff;
    QLabel* fValue;
    std::array<tCtrlSkinBtnIcon*, 2> fButtons;
};

} // namespace velkora
