/*
 * Holds the application's button skins in one compile-time table and hands out pointers into it.
 * The fills, strokes and text settings above the table are building blocks that rows share, so
 * changing one restyles all the skins built on it. A row sits at the position of its `tSkinID`,
 * because `Skin` uses the ID as a plain index, and a static assertion checks the table's length
 * and order. Colours are written as 0xAARRGGBB.
 */
#include "controls/buttons/Skins.h"

#include <algorithm>

namespace velkora {
namespace {

using enum tSkinID;
using tFills = tPerSkinState<tSkinFill>;
using tStrokes = tPerSkinState<tSkinStroke>;
using tColors = tPerSkinState<QRgb>;

// Every list of four runs normal, down, disabled, hover.

constexpr tSkinFill cNoFill(0);
constexpr tSkinFill cBlackToWhite(0xFF000000, 0xFFFFFFFF);
constexpr tFills cNoFills = tFills::All(cNoFill);
// An alpha of 0x10 is 16 of 255, so hovering lays about 6 percent of black over whatever lies
// behind the button.
constexpr tFills cZoomFills{cNoFill, 0xFF6CA4DF, cNoFill, 0x10000000};
constexpr tFills cStepperFills{0xFF000000, 0xFF6200C4, 0xFF000000, 0xFF000000};
constexpr tFills cTrimFills{0xFF808080, 0xFFFFA500, 0x20000000, 0xFFFF8C00};

constexpr tSkinStroke Border(QRgb aColor, double aThickness = 1)
{
    return {aColor, aThickness};
}

// Colour 0 has an alpha of 0 and so cannot be seen, but the stroke keeps its thickness of 1. In
// `cNoStrokes` the thickness is 0 as well.
constexpr tSkinStroke cGap = Border(0);
constexpr tSkinStroke cBlackBorder = Border(0xFF000000, 2);
constexpr tStrokes cGaps = tStrokes::All(cGap);
constexpr tStrokes cNoStrokes = tStrokes::All(Border(0, 0));
constexpr tStrokes cStepperStrokes{Border(0xFFDCDCDC, 1.5), Border(0xFFFFFFFF, 1.5), Border(0xFF444444),
                                   Border(0xFFFFFFFF, 1.5)};
// Bordered at rest and under the pointer; pressed or disabled, the stroke turns transparent at the
// same thickness of 1.
constexpr tStrokes cTileStrokes{Border(0xFFD9D9D9), cGap, cGap, Border(0xFFD9D9D9)};

constexpr tColors cWhiteText = tColors::All(0xFFFFFFFF);
constexpr tColors cTransparentText{0xFFFFFFFF, 0xFF979797, 0xFF696969, 0xFFD2D2D2};
constexpr tColors cStepperText{0xFFDCDCDC, 0xFFFFFFFF, 0xFF5C5C5C, 0xFFFFFFFF};
constexpr tSBTextSettings cBlackText{};
constexpr tSBTextSettings cToolText{{0xFFF0F0F0, 0xFF979797, 0xFF979797, 0xFFFFFFFF}, 13, {2, 2, 4, 2}};
constexpr tSBTextSettings cZoomText{{0xFFE0E0E0, 0xFF000000, 0xFF000000, 0xFF808080}};
constexpr tSBTextSettings cTileText{cWhiteText, 15, {4, 150, 4, 2}};

// Lets a table row stay flat: the constructor builds the skin and passes the row's one radius on
// twice, so a row with 6 gets 6 for both leading values.
struct tNamedSkin {
    constexpr tNamedSkin(tSkinID aID, double aRadius, const tFills& aFills, const tStrokes& aStrokes,
                         const tSBTextSettings& aText)
        : ID(aID)
        , Skin{aRadius, aRadius, aFills, aStrokes, aText}
    {
    }

    // Read by the static assertion alone; `Skin` finds a row by its position, not by this value.
    tSkinID ID;
    tSkinBtnHost Skin;
};

// clang-format off
constexpr tNamedSkin cSkins[] = {
    {SkinBtnHost_Transparent, 6, cNoFills, cGaps, {cTransparentText, 18, {32, 2, 4, 2}}},
    {SkinBtnHost_ToolButton, 6, {0x64000000, cNoFill, 0x20000000, 0xFF484848}, cGaps, cToolText},
    {SkinBtnHost_StaffZoom, 8, cZoomFills, cNoStrokes, cZoomText},
    {SkinBtnHost_Transparent_FS14, 6, cNoFills, cGaps, {cTransparentText, 14, {32, 2, 4, 2}}},
    {SkinBtnHost_ExerciseContents_NoteToolbar, 8,
        {0xE9EEEEE7, 0xE95E75B9, 0x10000000, 0xFF6CA4DF}, cNoStrokes, cBlackText},
    {SkinBtnHost_ExerciseContents_MultipleChoice, 3,
        {tSkinFill(0xFF696969, 0xFF3D3D3D), tSkinFill(0xFF494949, 0xFF2C2C2C), 0xFF7F7F7F,
         tSkinFill(0xFF6D6D6D, 0xFF1E1E1E)},
        {Border(0xFF232323, 2), cBlackBorder, cBlackBorder, cBlackBorder}, cBlackText},
    {SkinBtnHost_ExerciseContents_Purple, 3,
        {tSkinFill(0xFF9658CF, 0xFF501571), 0xFF5D2D83, 0xFF7F7F7F, tSkinFill(0xFFA263D6, 0xFF5E1C94)},
        tStrokes::All(cBlackBorder), cBlackText},
    {SkinBtnHost_Main_StaffZoom, 8, cZoomFills, cNoStrokes, cZoomText},
    {SkinBtnHost_CourseEditLesson_Stepper, 7, cStepperFills, cStepperStrokes, {cStepperText, 12}},
    {SkinBtnHost_ExerciseSettings_Stepper, 7, cStepperFills, cStepperStrokes, {cStepperText}},
    {SkinBtnHost_ExSetupMain, 6,
        {0x32366252, 0xFFD5AC42, 0x3C696969, 0x32366252},
        {cGap, cGap, cGap, Border(0xFFFFFFFF)},
        {{0xFFFFFFFF, 0xFFFFFFFF, 0xFFC0C0C0, 0xFFFFFFFF}, 16}},
    {SkinBtnHost_HomeScreen_OrangeDown, 3, {0xFF1A3A81, 0xFFFFA500, cBlackToWhite, 0xFF787878}, cGaps, {cWhiteText}},
    {SkinBtnHost_HomeScreen_Blue, 3, {0xFF1A3A81, 0xFF19377C, cBlackToWhite, 0xFF1E45A5}, cTileStrokes, cTileText},
    {SkinBtnHost_HomeScreen_Purple, 3, {0xFFA82682, 0xFF9B2378, cBlackToWhite, 0xFFC42A97}, cTileStrokes, cTileText},
    {SkinBtnHost_HomeScreen_Orange, 3, {0xFFE96B1F, 0xFFD85E15, cBlackToWhite, 0xFFFE8F3A}, cTileStrokes, cTileText},
    {SkinBtnHost_HomeScreen_Green, 3, {0xFF95C407, 0xFF89B506, cBlackToWhite, 0xFFADE407}, cTileStrokes, cTileText},
    {SkinBtnHost_Results_Navigation, 9,
        {0xFF666666, tSkinFill(0xFFD3D3D3, 0xFFFFFFFF), 0xFF000000, 0xFF666666},
        {Border(0, 1.5), cGap, cGap, cGap},
        {{0xFFFFFFFF, 0xFF000000, 0xFFE5E5E5, 0xFFFFA500}, 12, {16, 1, 16, 2}}},
    {SkinBtnHost_ScoreRefEditor_TrimSwitch, 6, cTrimFills, cGaps, cToolText},
    {SkinBtnHost_ScoreRefEditor_TrimStepper, 10, cTrimFills,
        {Border(0xFF808080), cGap, cGap, Border(0xFFFF8C00)}, cToolText},
    {SkinBtnHost_ScoreRefEditor_VoiceRole, 6, {0xFF808080, 0xFF4169E1, 0x20000000, 0xFF0000CD}, cGaps, cToolText},
    {SkinBtnHost_ScoreRefEditor_PlayCursor, 6, {0xFF808080, cNoFill, 0x20000000, 0xFF484848}, cGaps, cToolText},
    {SkinBtnHost_Transparent_Left, 6, cNoFills, cGaps,
        {{0xFFE9D396, 0xFF979797, 0xFF696969, 0xFFFFA500}, 16, {42, 2, 4, 2}, Qt::AlignLeft, Qt::AlignVCenter,
         QFont::Bold}},
};
// clang-format on

static_assert(std::size(cSkins) == cSkinCount && std::ranges::is_sorted(cSkins, {}, &tNamedSkin::ID));

} // namespace

// `aID` has to be one of the enumerators, as it is used directly as the index.
// `SkinBtnHost_StaffZoom`, for example, has the value 2 and takes the third row. The same ID gives
// the same address each time, so callers may compare the pointers.
const tSkinBtnHost* Skin(tSkinID aID)
{
    return &cSkins[static_cast<std::size_t>(aID)].Skin;
}

} // namespace velkora
