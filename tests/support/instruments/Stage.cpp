/*
 * Stacks instruments from top to bottom in a shown window and takes their pictures. The
 * constructor sets up the global artwork, with which Place dresses an instrument before it gives
 * it a manager and bounds; fNextTop carries the next free row from one call to the next.
 */
#include "support/instruments/Stage.h"

#include "controls/base/ScreenScale.h"
#include "controls/buttons/Skins.h"
#include "instruments/artwork/InstArtwork.h"
#include "instruments/buttons/InstButton.h"
#include "support/Files.h"

namespace velkora::test {

namespace {

constexpr QSize cWindowSize{972, 900};

// Whole ARGB values are compared, so only opaque magenta or cyan counts, not a blend of them.
bool ShowsMarkerColor(const QImage& aPicture)
{
    for (int lY = 0; lY < aPicture.height(); ++lY)
        for (int lX = 0; lX < aPicture.width(); ++lX)
            if (IsAnyOf(aPicture.pixel(lX, lY), 0xFFFF00FF, 0xFF00FFFF))
                return true;
    return false;
}

} // namespace

tStageTest::tStageTest()
{
    gInstArtwork = std::make_unique<tInstArtwork>();
    fWindow.resize(cWindowSize);
    ShowActive(fWindow);
}

tStageTest::~tStageTest()
{
    // The window, a member, would delete its children only after this body, when the artwork they
    // were dressed in is gone.
    qDeleteAll(fWindow.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    gInstArtwork.reset();
}

void tStageTest::Place(tInstBase& aInstrument, tMngrBase& aManager, int aHeight)
{
    gInstArtwork->Dress(aInstrument);
    if (auto* lButtons = dynamic_cast<tInstButton*>(&aInstrument)) {
        const bool lIsSolfege = aInstrument.InstrumentType() == tInstrumentType::instSolfege;
        lButtons->SetButtonLayoutHost(Skin(lIsSolfege ? tSkinID::SkinBtnHost_ExerciseContents_Purple
                                                      : tSkinID::SkinBtnHost_ExerciseContents_MultipleChoice));
        lButtons->setContentsMargins(20, 0, 20, 0);
        lButtons->SetButtonBorderSpacing(10);
    }
    aInstrument.SetInstrumentManager(&aManager);
    aInstrument.SetBounds(0, fNextTop, cWindowSize.width(), aHeight);
    aInstrument.show();
    // Takes the height that the instrument ended up with, as aHeight may be 0.
    fNextTop += aInstrument.height();
}

void tStageTest::Portray(QWidget& aWidget, const QString& aName)
{
    // Scale 1 comes last, so that the global scale stands at 1 for the marker check and whatever
    // follows.
    for (const int lScale : {2, 1}) {
        gScreenScale.SetScaleFactor(lScale);
        SavePicture(aWidget, QString("instruments/%1@%2").arg(aName).arg(lScale), lScale);
    }
    EXPECT_FALSE(ShowsMarkerColor(Painted(aWidget))) << qPrintable(aName);
}

} // namespace velkora::test
