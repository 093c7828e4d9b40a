// The user's own chords, scales and progressions, and those that a course brings.

#include "Rig.h"
#include "World.h"

#include "foundation/core/Exception.h"
#include "music/tones/Diatonic.h"
#include "setup/tones/DefinitionLists.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora::fuzz {
namespace {

tChordDefinitionStatic Definition(const QString& aName, std::initializer_list<int> aTones)
{
    // TonesCount is both the next free index and the running length, so after the loop it equals
    // the number of tones given. The flag stored beside a tone is set when IsDiatonicMidiTone
    // rejects that tone.
    tChordDefinitionStatic lDefinition{.Name = aName};
    for (const int lTone : aTones)
        lDefinition.Tones.at(lDefinition.TonesCount++) = {static_cast<std::int8_t>(lTone),
                                                          !tDiatonic::IsDiatonicMidiTone(lTone)};
    return lDefinition;
}

} // namespace

void WriteSeeds(const QString& aFolder)
{
    // The naming and library globals have to exist first; lLibrary below is a separate object and
    // leaves gToneLibrary untouched.
    PrepareTones();
    using enum tToneDefinitionType;
    const int lID = tToneDefinitionList::cFirstCustomID;
    tToneLibrary lLibrary;
    // Saved before any custom entry is added, so this seed shows the format with all custom lists
    // still empty.
    WriteSeed(aFolder, "Empty.dat", [&] {
        tMemoryStream lStream;
        lLibrary.SaveToStream(lStream);
        return lStream.data();
    }());
    lLibrary.GetToneDefinitionList(tdtChord)->SetCustomChord(lID, Definition("Quartal", {60, 65, 70}));
    tChordDefinitionDynamic lInversion(Definition({}, {65, 70, 72}));
    // Ties the inversion to the chord stored under lID above. Its tones are that chord with the
    // lowest one raised an octave: 60, 65, 70 becomes 65, 70, 72.
    lInversion.SetBaseChordID(lID);
    lInversion.SetBaseChordInversion(1);
    lLibrary.Inversions().SetCustomChord(lID, lInversion.AsStatic());
    lLibrary.GetToneDefinitionList(tdtScale)->SetCustomChord(lID, Definition("Hexatonic", {60, 62, 64, 66, 68, 70}));
    tMemoryStream lStream;
    lLibrary.SaveToStream(lStream);
    WriteSeed(aFolder, "Custom.dat", lStream.data());
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    using namespace velkora;
    fuzz::PrepareTones();
    tMemoryStream lStream(fuzz::Bytes(aData, aSize));
    tToneLibrary lLibrary;
    try {
        // If loading throws, UpdateNames is skipped, so names are only refreshed on a library that
        // was read to the end.
        lLibrary.LoadFromStream(lStream);
        lLibrary.UpdateNames();
    } catch (const tException&) {
        // Damaged data, which the callers report.
    }
    return velkora::fuzz::Finish();
}
