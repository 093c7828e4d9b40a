#include "screens/main/VMMain.h"

#include "foundation/log/DebugLog.h"

#include <QStringList>

namespace velkora {

tWindowShowingCategory WindowCategory(tWindowShowing aWindow)
{
    using enum tWindowShowing;
    using enum tWindowShowingCategory;
    switch (aWindow) {
    case wsNone:
    case wsBackground: return wscNone;
    case wsHome:
    case wsResults:
    case wsPreferences:
    case wsExercise:
    case wsLessonIntro:
    case wsLessonFinish:
    case wsExerciseSetup: return wscMain;
    case wsExerciseOptions:
    case wsMicrophoneWizard:
    case wsStudentResults:
    case wsAssignmentManager:
    case wsRateApp: return wscPopup;
    case wsCloudLogin:
    case wsCloudLoginInfo:
    case wsCourseDescription: return wscPopup2;
    case wsTeacherView:
    case wsNormalView:
    case wsChooseLesson:
    case wsChooseActivity: return wscHome;
    case wsHelpOverlay: return wscOverlay;
    default: return wscModal;
    }
}

tVMMain::tVMMain()
{
    fList.Items.fill(tWindowShowing::wsNone);
    fPrevious.Items.fill(tWindowShowing::wsNone);
    fList[tWindowShowingCategory::wscMain] = tWindowShowing::wsHome;
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentScreen, [this] { return ScreenDescription(); });
}

tVMMain::~tVMMain()
{
    gDebugInfo.RegisterContextRequestEvent(tDebugContextType::dctCurrentScreen, {});
}

void tVMMain::SetWindowShowing(tWindowShowing aWindow, bool aShow)
{
    Record(WindowCategory(aWindow), aShow ? aWindow : tWindowShowing::wsNone);
}

tWindowShowing tVMMain::WindowShowingMain() const
{
    const tWindowShowing lMain = fList[tWindowShowingCategory::wscMain];
    return lMain == tWindowShowing::wsNone ? tWindowShowing::wsHome : lMain;
}

void tVMMain::SetWindowShowingMain(tWindowShowing aWindow)
{
    Record(tWindowShowingCategory::wscMain, aWindow);
}

void tVMMain::Record(tWindowShowingCategory aCategory, tWindowShowing aWindow)
{
    using enum tWindowShowingCategory;
    if (aCategory == wscCurrent)
        return;
    if (aCategory == wscMain && aWindow == tWindowShowing::wsNone)
        aWindow = tWindowShowing::wsHome;
    if (fList[aCategory] == aWindow)
        return;
    fList[aCategory] = aWindow;

    tWindowShowing lEffective = fList[wscMain];
    if (fList[wscModal] != tWindowShowing::wsNone)
        lEffective = fList[wscModal];
    else if (fList[wscPopup] != tWindowShowing::wsNone)
        lEffective = fList[wscPopup];
    else if (fList[wscPopup2] != tWindowShowing::wsNone)
        lEffective = fList[wscPopup2];
    else if (fList[wscMain] == tWindowShowing::wsHome && fList[wscHome] != tWindowShowing::wsNone)
        lEffective = fList[wscHome];

    const bool lChanged = lEffective != fList[wscCurrent] || fList[wscOverlay] != fPrevious[wscOverlay]
                          || fList[wscNone] != fPrevious[wscNone];
    if (!lChanged)
        return;
    fPrevious[wscCurrent] = fList[wscCurrent];
    fList[wscCurrent] = lEffective;
    fPrevious[wscOverlay] = fList[wscOverlay];
    fPrevious[wscNone] = fList[wscNone];
    Fire(OnScreenChanged, lEffective, fPrevious[wscCurrent], ScreenDescriptionDetailed());
}

QString tVMMain::ScreenDescription() const
{
    return cWindowShortNames.Name(fList[tWindowShowingCategory::wscCurrent]);
}

QString tVMMain::ScreenDescriptionDetailed() const
{
    using enum tWindowShowingCategory;
    QStringList lParts;
    const auto lAdd = [&](const QString& aName, tWindowShowing aWindow) {
        if (aWindow != tWindowShowing::wsNone)
            lParts << aName + ':' + cWindowShortNames.Name(aWindow);
    };
    for (const tWindowShowingCategory lCategory : {wscModal, wscOverlay, wscPopup, wscPopup2})
        lAdd(cWindowCategoryNames.Name(lCategory), fList[lCategory]);
    if (fList[wscMain] == tWindowShowing::wsHome)
        lAdd(cWindowCategoryNames.Name(wscHome), fList[wscHome]);
    lAdd("Previous", fPrevious[wscCurrent]);
    lAdd("None", fList[wscNone]);
    const QString lName = ScreenDescription();
    return lParts.isEmpty() ? lName : lName + " - " + lParts.join(';');
}

QRectF tVMMain::CalcBackgroundImageBounds(double aClientWidth, double aClientHeight, double aBitmapWidth,
                                          double aBitmapHeight)
{
    if (aBitmapWidth <= 0 || aBitmapHeight <= 0 || aClientHeight <= 0)
        return {0, 0, aClientWidth, aClientHeight};
    const double lRatio = aBitmapWidth / aBitmapHeight;
    double lWidth = aClientWidth;
    double lHeight = aClientHeight;
    if (aClientWidth / aClientHeight > lRatio)
        lHeight = aClientWidth / lRatio;
    else
        lWidth = aClientHeight * lRatio;
    return {(aClientWidth - lWidth) / 2, (aClientHeight - lHeight) / 2, lWidth, lHeight};
}

} // namespace velkora
