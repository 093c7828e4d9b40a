// Compiles the factory presets from their readable source, with the program's own writer.

#include "foundation/StartUp.h"
#include "foundation/files/SharedFiles.h"
#include "foundation/files/TextFiles.h"
#include "foundation/texts/Texts.h"
#include "music/keys/TonesNaming.h"
#include "sandbox/Sandbox.h"
#include "setup/TextIds.h"
#include "setup/model/ExSetupBaseLegacy.h"
#include "setup/presets/CustomExSetupPresets.h"
#include "setup/tones/ToneLibrary.h"
#include "setuptext/SetupText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <iostream>

namespace velkora {
namespace {

// The settings are verified for this version and written for it too. The two must stay the same,
// or the check would not cover what the document holds.
constexpr tLessonVersion cVersion = tLessonVersion::lv71;

// Builds the presets line by line and throws on the first bad one. It knows no line numbers, which
// Compile adds to the message.
class tPresetCompiler {
public:
    /// A heading begins a preset, and any other line belongs to the last one begun.
    void ReadLine(const QString& aLine)
    {
        // "[abc 12] Some title" gives the kind "abc", the number "12" and the title "Some title".
        // A line that starts with a bracket but does not fit the pattern is taken as a setting of
        // the current preset.
        static const QRegularExpression cHeading(R"(^\[(\w+) (\w+)\]\s*(.*)$)");
        if (const QRegularExpressionMatch lHeading = cHeading.match(aLine); lHeading.hasMatch()) {
            Begin(lHeading.captured(1), lHeading.captured(2), lHeading.captured(3));
        } else if (!aLine.trimmed().isEmpty() && !aLine.startsWith('#')) {
            // A comment needs its # in the first column; an indented one goes on to Apply as a
            // setting. Blank lines and comments may stand before the first heading, since they
            // never get here.
            if (fPresets.empty())
                Raise("a heading must come first");
            setuptext::Apply(*fPresets.back()->ExSetup(), aLine);
            // Verifying after each line, not once per preset, lets an error carry the number of
            // the line that caused it. It also means that the setup must be valid after every
            // single line, so the order of a preset's lines can matter.
            setuptext::Verify(*fPresets.back()->ExSetup(), cVersion);
        }
    }

    // Writes the presets in the order of their headings in the source.
    QByteArray Document() const
    {
        const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(tCustomExSetupPresets::cRootElement);
        xml::SetAttribute(lDocument->document_element(), "version", tCustomExSetupPresets::cDocumentVersion);
        for (const tExSetupPresetPtr& lPreset : fPresets)
            lPreset->WriteToXMLnode(lDocument->document_element(), cVersion, false);
        return tXmlDoc::ToBytes(*lDocument);
    }

private:
    void Begin(const QString& aKind, const QString& aNumber, const QString& aTitle)
    {
        const tExerciseID lKind = cExerciseShortNames.Find(aKind).value_or(tExerciseID::excNone);
        if (lKind == tExerciseID::excNone)
            Raise("there is no exercise %s", aKind);
        if (aNumber == tExSetupPreset::cDefaultFactoryID)
            Raise("the default preset of an exercise is its default setup, which the program makes itself");

        // The number is an offset into the program's texts, and the heading has to repeat the text
        // found there. A heading whose number and title have drifted apart is thus refused.
        const int lTitleID = text::FactoryPresetTitles + aNumber.toInt();
        if (aTitle.isEmpty() || aTitle != Text(lTitleID))
            Raise("the title must be that of text %d, \"%s\"", lTitleID, Text(lTitleID));
        // The set holds text ids, not the number as written, so "07" after "7" is refused as well.
        // It is shared by all exercises: two presets of different kinds cannot have the same
        // number either.
        if (!fTitleIDs.insert(lTitleID).second)
            Raise("the number %s is taken", aNumber);
        // The preset is added after all checks have passed, and from here on ReadLine applies the
        // setting lines to it.
        fPresets.push_back(std::make_shared<tExSetupPreset>(lKind, tExSetupPreset::cFactoryIDPrefix + aNumber, aTitle));
    }

    std::vector<tExSetupPresetPtr> fPresets;
    std::set<int> fTitleIDs;
};

void Compile(const QString& aSourceFile, const QString& aOutputFile)
{
    const QStringList lLines = ReadLines(aSourceFile);
    // ReadLines reports no error of its own here, so a list without lines is taken as a failed
    // read.
    if (lLines.isEmpty())
        Raise("cannot read %s", aSourceFile);
    tPresetCompiler lCompiler;
    for (int lIndex = 0; lIndex < lLines.size(); ++lIndex) {
        try {
            lCompiler.ReadLine(lLines[lIndex]);
        } catch (const std::exception& aError) {
            Raise("%s:%d: %s", aSourceFile, lIndex + 1, ExceptionMessage(aError));
        }
    }
    // The document is built and saved once every line has passed, so an error in the source leaves
    // an earlier output file as it was.
    if (!tSharedFiles::SaveAtomically(aOutputFile, lCompiler.Document()))
        Raise("cannot write %s", aOutputFile);
}

} // namespace
} // namespace velkora

int main(int aArgumentCount, char* aArguments[])
try {
    using namespace velkora;
    if (aArgumentCount != 3)
        Raise("usage: velkora-presets SOURCE-FILE OUTPUT-FILE");
    const tSandbox lSandbox;
    const QCoreApplication lApplication(aArgumentCount, aArguments);
    const tFoundation lFoundation;
    // The language must be loaded before Compile, because each heading's title is compared with
    // the loaded text. The source therefore has to hold the titles of this language.
    gProgStr.LoadLanguage(gPath.GetLanguageFolder(), "English_US");
    gTonesNaming = std::make_unique<tTonesNaming>();
    gToneLibrary = std::make_unique<tToneLibrary>();
    Compile(aArguments[1], aArguments[2]);
    return 0;
} catch (const std::exception& aError) {
    std::cerr << aError.what() << '\n';
    return 1;
}
