// The child of the kill-while-saving journey: it saves the results, the settings, a course, the presets and the tone
// library into the folder VELKORA_SAVE_FOLDER, each pass with its number from VELKORA_SAVE_FROM on, says "saved N"
// after each pass, and goes on until it is killed. A failed save ends it with status 1.

#include "courses/model/Course.h"
#include "courses/model/CourseHeader.h"
#include "sandbox/Sandbox.h"
#include "saving/SavedFiles.h"
#include "setup/presets/CustomExSetup.h"
#include "setup/tones/ToneLibrary.h"
#include "support/Rig.h"
#include "support/courses/Courses.h"
#include "support/setup/Tones.h"
#include "support/users/Results.h"
#include "users/results/ResultFile.h"
#include "users/settings/UserSettings.h"

#include <QApplication>
#include <QTextStream>

using namespace velkora;

int main(int aArgumentCount, char* aArguments[])
{
    const tSandbox lSandbox;
    const QApplication lApplication(aArgumentCount, aArguments);
    const QString lFolder = qEnvironmentVariable("VELKORA_SAVE_FOLDER");
    QTextStream lOut(stdout);
    QTextStream lError(stderr);
    if (lFolder.isEmpty()) {
        lError << "saving-child: VELKORA_SAVE_FOLDER names no folder" << Qt::endl;
        return 2;
    }
    const test::tRig lRig;
    const test::tSavedFiles lFiles(lFolder);
    const test::tScopedToneLibrary lToneLibrary;
    const auto lSaved = [&](bool aDone, const char* aWhat) {
        if (!aDone)
            lError << "saving-child: could not save " << aWhat << Qt::endl;
        return aDone;
    };
    for (int lPass = qEnvironmentVariableIntValue("VELKORA_SAVE_FROM");; ++lPass) {
        tResultFileList lResults(lFiles.Results());
        if (!lSaved(lResults.SaveResult(*test::MakeAttempt(45'000 + lPass, 80)), "the result"))
            return 1;

        tUserSettings lSettings;
        lSettings.LoadFromFile(test::cSavingUserID);
        lSettings.D.MetronomeSpeed = test::SavedTempo(lPass);
        if (!lSaved(lSettings.SaveToFile(test::cSavingUserID), "the settings"))
            return 1;

        const tCoursePtr lCourse = test::MakeCourse({2});
        lCourse->Header().SetTitle(QString("Course %1").arg(lPass));
        if (!lSaved(lCourse->SaveToFile(lFiles.Course()), "the course"))
            return 1;

        tCustomExSetup lPresets(nullptr);
        lPresets.SetDefaultValues();
        if (!lSaved(lPresets.SaveToFile(lFiles.Presets(), tLessonVersion::lv72), "the presets")
            || !lSaved(gToneLibrary->SaveToFile(lFiles.Tones()), "the tone library"))
            return 1;

        lOut << "saved " << lPass << Qt::endl;
    }
}
