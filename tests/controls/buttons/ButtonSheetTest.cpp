/*
 * Paints sheets of buttons, saves them as pictures at three scales, and checks the notation
 * buttons by their pixels. One sheet shows each skin in four states, the other shows notes, rests,
 * time signatures and note lists in both staff styles. The buttons are children of their sheet,
 * which deletes them, so the helpers create them with plain new.
 */
#include "controls/buttons/SkinBtnIcon.h"
#include "controls/buttons/SkinBtnNote.h"
#include "controls/buttons/Skins.h"
#include "foundation/core/Enums.h"
#include "glyphs/notation/StaffTruetype.h"
#include "support/Files.h"
#include "support/Reports.h"
#include "support/controls/ControlsTest.h"
#include "support/glyphs/Ink.h"

namespace velkora {
namespace {

using enum tNoteType;
using enum tNoteValue;
using enum tSkinID;
using enum tSkinState;

using ButtonSheet = test::tControlsTest;

void AddSkinSample(QWidget& aSheet, tSkinID aSkin, tSkinState aState, QRect aPlace)
{
    auto* lButton = new tCtrlSkinBtnIcon(&aSheet);
    lButton->setGeometry(aPlace);
    lButton->SetSkinBtnHost(Skin(aSkin));
    lButton->SetText("Repeat");
    lButton->SetVectorSymbolID(tVectorSymbolID::vsPlayTriangle);
    lButton->SetVectorSymbolHorizAlign(tVectorSymbolAlign::vsaTextLeading);
    lButton->SetVectorSymbolOffset(-10, 0);
    // The down look comes from the checked flag and the disabled look from the widget itself, but
    // hover needs a real pointer movement over the button.
    lButton->SetChecked(aState == bsDown);
    lButton->setEnabled(aState != bsDisabled);
    if (aState == bsHover)
        test::MovePointer(*lButton, {5, 5});
}

/// Every kind of notation button, in rows of twelve.
std::vector<tCtrlSkinBtnGlyph*> AddGlyphButtons(QWidget& aSheet)
{
    std::vector<tCtrlSkinBtnGlyph*> lButtons;
    // Types after ntDotted stop at the half note, so they have no whole note or rest.
    for (const tNoteType lType : EnumRange(ntNormal, ntSeptuplet))
        for (const bool lIsRest : {false, true})
            for (const tNoteValue lValue : EnumRange(nv32nd, lType <= ntDotted ? nvWhole : nvHalf))
                lButtons.push_back(new tCtrlSkinBtnNote(&aSheet, lValue, lType, lIsRest));
    for (const auto& [lUp, lDown] : {std::pair(2, 2), {3, 4}, {6, 8}, {12, 8}})
        lButtons.push_back(new tCtrlSkinBtnTimeSignature(&aSheet, lUp, lDown));
    lButtons.push_back(new tCtrlSkinBtnNoteList(&aSheet, {nv16th, nv16th, nv16th, nv16th}, true));
    lButtons.push_back(new tCtrlSkinBtnNoteList(&aSheet, {nvEighth, nvQuarter, nvEighth}, false));

    int lIndex = 0;
    for (tCtrlSkinBtnGlyph* lButton : lButtons) {
        lButton->SetSkinBtnHost(Skin(SkinBtnHost_ExSetupMain));
        // Index 13, for example, is column 1 of row 1, at x = 84 and y = 76.
        lButton->setGeometry(4 + lIndex % 12 * 80, 4 + lIndex / 12 * 72, 76, 68);
        ++lIndex;
    }
    return lButtons;
}

TEST_F(ButtonSheet, EverySkinPaintsInEveryState)
{
    // The skins stand in two blocks side by side, each four states wide, which gives the 8
    // columns. The first skin of the second block starts at x = 4 + 4 * 124 = 500. The skin count
    // must be even, or the last skin would land in a third block beyond the sheet.
    constexpr int cRows = cSkinCount / 2;
    QWidget lSheet;
    test::UseBackdrop(lSheet);
    lSheet.resize(8 * 124 + 4, cRows * 44 + 4);
    for (int lSkin = 0; lSkin < cSkinCount; ++lSkin)
        for (const tSkinState lState : EnumRange(bsNormal, bsHover))
            AddSkinSample(lSheet, static_cast<tSkinID>(lSkin), lState,
                          {4 + (lSkin / cRows * 4 + Ordinal(lState)) * 124, 4 + lSkin % cRows * 44, 120, 40});

    for (const double lScale : {1.0, 1.5, 2.0})
        test::SavePicture(lSheet, QString("controls/skins-%1").arg(lScale), lScale);
}

TEST_F(ButtonSheet, EveryNotationButtonIsDistinctAndFitsInBothStyles)
{
    QWidget lSheet;
    test::UseBackdrop(lSheet);
    // Five rows of twelve hold 60 buttons; a further one would fall below the sheet and be absent
    // from the saved pictures.
    lSheet.resize(12 * 80 + 4, 5 * 72 + 4);
    const std::vector<tCtrlSkinBtnGlyph*> lButtons = AddGlyphButtons(lSheet);

    for (const auto& [lStyle, lName] : {std::pair(tTTFStyle::ttClassical, "classic"), {tTTFStyle::ttJazz, "jazz"}}) {
        SetStaffTrueTypeStyle(lStyle);
        // Starts empty for each style, so a button is compared only with others of the same style.
        std::vector<QImage> lSeen;
        for (tCtrlSkinBtnGlyph* lButton : lButtons) {
            const QImage lPicture = test::Painted(*lButton);
            const tRect lInk = test::InkBounds(lPicture);
            // The intersection equals the ink only if the ink lies wholly within the button less a
            // margin of one pixel, from (1, 1) to (75, 67).
            EXPECT_EQ(lInk.Intersected(tRect{0, 0, 76, 68}.Inflated(-1, -1)), lInk) << lName << ' ' << lSeen.size();
            EXPECT_EQ(std::ranges::count(lSeen, lPicture), 0) << lName << ' ' << lSeen.size();
            lSeen.push_back(lPicture);
        }
        for (const double lScale : {1.0, 1.5, 2.0})
            test::SavePicture(lSheet, QString("controls/notation-%1-%2").arg(lName).arg(lScale), lScale);
    }
}

TEST_F(ButtonSheet, ANotationButtonWithoutItsPartsWarnsAndDrawsWhatItCan)
{
    tCtrlSkinBtnNote lButton(nullptr, nvQuarter, ntNormal, false);
    // Without a skin host the button still paints this pixel, and two reports tell what is
    // missing.
    EXPECT_EQ(test::Painted(lButton).pixel(40, 22), 0xFF00BFFF);
    test::ExpectReport("tCtrlSkinBtnNote.InternalPaint: SkinBtnHost not assigned");
    test::ExpectReport("fTextSettings not assigned");

    lButton.SetSkinBtnHost(Skin(SkinBtnHost_Transparent));
    SetStaffTrueTypeStyle(tTTFStyle::ttNone);
    // With a skin but no staff font there is no ink at all, only the report.
    EXPECT_TRUE(test::InkBounds(test::Painted(lButton)).IsEmpty());
    test::ExpectReport("gStaffTrueType not assigned");
}

} // namespace
} // namespace velkora
