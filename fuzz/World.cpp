/*
 * Builds the global objects that the code under test expects, once per process, and supplies a
 * sample score and a sample result. PrepareUsers calls PrepareTones first and then adds the user
 * globals on top, ending with a logged-in local user and the settings of that user. ChordResult
 * reads that login, so it may only be called after PrepareUsers. The password store is replaced by
 * one that lives in memory.
 */
#include "World.h"

#include "courses/assignments/Assignments.h"
#include "courses/assignments/Classes.h"
#include "courses/catalogue/CourseCache.h"
#include "foundation/settings/RegAccess.h"
#include "music/keys/PredefinedTones.h"
#include "music/keys/TonesNaming.h"
#include "setup/tones/ToneLibrary.h"
#include "users/people/CloudCacheUsers.h"
#include "users/people/LocalUsers.h"
#include "users/platform/CredentialStore.h"
#include "users/settings/ClientSettings.h"
#include "users/settings/UserSettings.h"

namespace velkora::fuzz {
namespace {

/// The desktop's key ring is not there.
class tMemoryCredentialStore final : public iCredentialStore {
public:
    // Gives a null string until something has been written.
    QString ReadPassword() override { return fPassword; }
    bool WritePassword(const QString& aPassword) override
    {
        fPassword = aPassword;
        return true;
    }

private:
    QString fPassword;
};

} // namespace

// With two divisions to a quarter, a 3/4 measure lasts 6: the first adds up to 2+1+1+2, the second
// is one dotted half of 6. The B needs its own alter of -1 despite the key of one flat, for
// MusicXML states the sounding pitch.
const char* const cSmallScore = R"(<score-partwise version="4.0"><part-list>
<score-part id="P1"><part-name>Melody</part-name></score-part></part-list>
<part id="P1"><measure number="1"><attributes><divisions>2</divisions><key><fifths>-1</fifths></key>
<time><beats>3</beats><beat-type>4</beat-type></time></attributes>
<harmony><root><root-step>F</root-step></root><kind>major</kind></harmony>
<direction><direction-type><dynamics><mf/></dynamics></direction-type></direction>
<note><pitch><step>F</step><octave>4</octave></pitch><duration>2</duration><type>quarter</type></note>
<note><pitch><step>A</step><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>
<note><pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch><duration>1</duration><type>eighth</type></note>
<note><rest/><duration>2</duration><type>quarter</type></note></measure>
<measure number="2"><note><pitch><step>C</step><octave>5</octave></pitch><duration>6</duration>
<type>half</type><dot/></note></measure></part></score-partwise>)";

void PrepareTones()
{
    // The initialiser of a local static runs on the first call only; later calls cost a test.
    // Should it throw, the next call runs it again.
    static const bool cPrepared = [] {
        gTonesNaming = std::make_unique<tTonesNaming>();
        PredefinedTones().UpdateLanguageText();
        gToneLibrary = std::make_unique<tToneLibrary>();
        return true;
    }();
    (void)cPrepared;
}

void PrepareUsers()
{
    PrepareTones();
    // The order matters: the credential store is in place before the login, and the user settings
    // come last because they are loaded by the ID of the user whom PerformLocalAutoLogin has
    // logged in.
    static const bool cPrepared = [] {
        gCourseCache = std::make_unique<tCourseCache>();
        gAssignments = std::make_unique<tAssignments>();
        gClasses = std::make_unique<tClasses>();
        gCredentialStore = std::make_unique<tMemoryCredentialStore>();
        gClientSettings = std::make_unique<tClientSettings>();
        gClientSettings->Load();
        gCloudCacheUsers = std::make_unique<tCloudCacheUsers>();
        gLocalUsers = std::make_unique<tMainUserFileList>(nullptr);
        gLocalUsers->PerformLocalAutoLogin();
        gSettings = std::make_unique<tUserSettings>();
        gSettings->LoadFromFile(LoginUser()->UserID());
        return true;
    }();
    (void)cPrepared;
}

tResultInfo ChordResult(tDateTime aBegin, float aScore)
{
    using enum tExerciseID;
    tResultInfo lResult;
    // Everything but the begin time and the score is fixed, so results made here differ only in
    // those two.
    lResult.InitNewResult(ExerciseIdToType(excChordId), {.ExerciseID = excChordId,
                                                         .ExerciseBeginDateTime = aBegin,
                                                         .DurationSum = 90,
                                                         .QuestionsAsked = 10,
                                                         .QuestionsAnswered = 10,
                                                         .TotalScore = aScore});
    lResult.InitCustomizedResult("Triads");
    lResult.SetUserID(LoginUser()->UserID());
    return lResult;
}

} // namespace velkora::fuzz
