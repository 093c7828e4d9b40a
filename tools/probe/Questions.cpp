// Prints questions of an exercise's default setup, one JSON object to a line.

#include "Command.h"
#include "Scores.h"
#include "foundation/core/Random.h"
#include "music/keys/TonesNaming.h"
#include "setup/generators/QuestionRun.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/tones/ToneLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <iostream>

namespace velkora::probe {
namespace {

std::uint32_t WholeNumber(const QString& aText)
{
    // toUInt gives 0 for a text that it can't read, so the flag is what tells a real "0" from
    // "abc". An empty text, "-1" and "2.5" are refused as well.
    bool lIsNumber = false;
    const std::uint32_t lNumber = aText.toUInt(&lIsNumber);
    if (!lIsNumber)
        throw tBadInput("not a whole number: " + aText);
    return lNumber;
}

void PrintQuestions(const QStringList& aArguments)
{
    // An unknown name becomes excNone, so a single test covers both a failed search and a name
    // that would stand for excNone itself.
    const tExerciseID lKind = cExerciseShortNames.Find(aArguments[0]).value_or(tExerciseID::excNone);
    if (lKind == tExerciseID::excNone)
        throw tBadInput("no such kind of exercise: " + aArguments[0]);
    const std::uint32_t lCount = WholeNumber(aArguments[1]);
    // Seeding comes before the setup and the run are made, so any number that they draw from this
    // generator already depends on SEED.
    SeedRandom(WholeNumber(aArguments[2]));

    gTonesNaming = std::make_unique<tTonesNaming>();
    gToneLibrary = std::make_unique<tToneLibrary>();
    tQuestionRun lRun(tExSetupBaseLegacy::CreateType(lKind));
    for (std::uint32_t lIndex = 0; lIndex < lCount; ++lIndex) {
        lRun.Next();
        // VoicesToJson writes a whole list, so the question voices are gathered in a list of their
        // own and the score's other voices stay out of the output.
        tVoiceListStaff lQuestions(false);
        for (const tVoiceStaffPtr& lVoice : lRun.Score().QuestionVoices())
            lQuestions.Add(lVoice);
        const QJsonObject lLine{{"barLength", lRun.Score().TimeSignature().BarLength()},
                                {"voices", VoicesToJson(lQuestions)}};
        // The compact form has no line breaks, which keeps one question to one line.
        std::cout << QJsonDocument(lLine).toJson(QJsonDocument::Compact).constData() << '\n';
    }
    gToneLibrary.reset();
    gTonesNaming.reset();
}

const bool cRegistered = Register({"questions", "KIND COUNT SEED", PrintQuestions});

} // namespace
} // namespace velkora::probe
