/*
 * Keeps one definition list for each tone type and runs loading, saving, merging and id upgrades
 * across them. A stored library is a chunk holding four of the six lists in a fixed order; files
 * put a signature in front, which tells the newer format from the older. Data of the older format
 * is read the same way and then renumbered, and the id changes are kept for whoever holds old ids.
 * The list objects are made once in the constructor and only their content changes afterwards, so
 * pointers to them stay good.
 */
#include "setup/tones/ToneLibrary.h"

#include "foundation/core/Check.h"
#include "foundation/core/Exception.h"
#include "foundation/core/Guarded.h"
#include "foundation/files/SharedFiles.h"
#include "setup/tones/DefinitionLists.h"

namespace velkora {

using enum tToneDefinitionType;

std::unique_ptr<tToneLibrary> gToneLibrary;

namespace {

constexpr std::uint32_t cFileSignature = ChunkID("TL70");
// Saving and loading both walk this array, so its order is part of the stored format: moving or
// adding an entry makes existing data fail the type check. The two interval lists are not stored.
constexpr std::array cStoredTypes = {tdtChord, tdtChordInversion, tdtChordProgression, tdtScale};

tToneDefinitionType DefinitionTypeOf(tExerciseID aExerciseID)
{
    using enum tExerciseID;
    switch (aExerciseID) {
    case excChordId: return tdtChord;
    case excIntvalId:
    case excIntvalComp: return tdtInterval;
    case excChordInv: return tdtChordInversion;
    case excScaleId:
    case excMelodyDict: return tdtScale;
    case excChordProg: return tdtChordProgression;
    case excIntvalSing: return tdtIntervalSing;
    default: return tdtNone;
    }
}

/// Files of version 6 begin with the chunk.
tLessonVersion ReadSignature(tStream& aStream)
{
    // Older data starts directly with the chunk header, so the bytes tried as a signature have to
    // be given back before the header is read.
    const qint64 lStart = aStream.pos();
    if (std::uint32_t lSignature = 0; OSStreamRead(aStream, lSignature) && lSignature == cFileSignature)
        return tLessonVersion::lv70;
    aStream.seek(lStart);
    return tLessonVersion::lv63;
}

tToneLibraryIDs WithBaseChords(tToneLibraryIDs aIDs, const tToneDefinitionList& aInversions)
{
    // The loop reads the inversion ids while it adds to the chord ids, which is another list, so
    // the iteration stays valid. Two inversions of one chord add its id once.
    for (const int lID : aIDs.GetToneDefList(tdtChordInversion).Values())
        aIDs.GetToneDefList(tdtChord).Add(aInversions.GetDefinedByIDStatic(lID).GetInversionBaseChordID());
    return aIDs;
}

} // namespace

tToneLibrary::tToneLibrary()
{
    for (const tToneDefinitionType lType : {tdtInterval, tdtIntervalSing, tdtChord, tdtScale})
        fToneDefinition[lType] = CreateToneDefList(lType);
    // The chord list has to exist by now, because the inversions are built on that very object and
    // not on a list of their own.
    fToneDefinition[tdtChordInversion] = std::make_shared<tChordInvDefinitionList>(fToneDefinition[tdtChord]);
    fToneDefinition[tdtChordProgression] = std::make_shared<tChordProgDefinitionList>(true);
    Inversions().UpdateNames();
}

tToneDefinitionListPtr tToneLibrary::CreateToneDefList(tToneDefinitionType aType)
{
    switch (aType) {
    case tdtInterval: return std::make_shared<tIntervalDefinitionList>();
    case tdtIntervalSing: return std::make_shared<tIntervalSingDefinitionList>();
    case tdtChord: return std::make_shared<tChordDefinitionList>();
    case tdtChordInversion: return std::make_shared<tChordInvDefinitionList>();
    case tdtChordProgression: return std::make_shared<tChordProgDefinitionList>(false);
    case tdtScale: return std::make_shared<tScalesDefinitionList>();
    case tdtNone: break;
    }
    Fail("_WARNINTERNAL_tToneLibrary.CreateToneDefList: unsupported ToneDefinitionType:%s",
         cToneDefinitionTypeNames.Name(aType));
    return nullptr;
}

const tToneDefinitionListPtr& tToneLibrary::GetToneDefinitionByExID(tExerciseID aExerciseID) const
{
    // A kind without a list maps to tdtNone, whose slot the constructor leaves empty; that is
    // where the null comes from. List() dereferences its slot and so must not be asked for
    // tdtNone.
    return fToneDefinition[DefinitionTypeOf(aExerciseID)];
}

tChordInvDefinitionList& tToneLibrary::Inversions() const
{
    // The cast is unchecked. It holds because the constructor puts this class into the slot and no
    // method replaces the pointer.
    return static_cast<tChordInvDefinitionList&>(List(tdtChordInversion));
}

tChordProgDefinitionList& tToneLibrary::Progressions() const
{
    return static_cast<tChordProgDefinitionList&>(List(tdtChordProgression));
}

bool tToneLibrary::IsChanged() const
{
    return std::ranges::any_of(AllToneDefinitionTypes(), [this](auto aType) { return List(aType).IsChanged(); });
}

void tToneLibrary::SetIsChanged(bool aValue)
{
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).SetIsChanged(aValue);
}

void tToneLibrary::SetExerciseSetupMode(bool aValue)
{
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).SetExerciseSetupMode(aValue);
}

void tToneLibrary::UpdateNames()
{
    Inversions().UpdateNames();
    Progressions().UpdateNames();
}

void tToneLibrary::Clear()
{
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).Clear();
}

void tToneLibrary::Assign(const tToneLibrary& aSource)
{
    // Content is copied list by list instead of swapping pointers, since the inversions and
    // outside holders share these list objects.
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).Assign(aSource.List(lType));
}

// In both of these the chords come before the inversions, which need their remap.

void tToneLibrary::MergeToneLibrary(const tToneLibrary& aSource, const tToneLibraryIDs& aIDs, tToneLibraryRemap& aRemap)
{
    // Base chords are added to the wanted ids first; otherwise an inversion could arrive whose
    // chord was left behind in the source.
    const tToneLibraryIDs lIDs = WithBaseChords(aIDs, aSource.Inversions());
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).MergeList(aSource.List(lType), &lIDs.GetToneDefList(lType), aRemap.GetRemap(lType), false,
                              aRemap.GetRemap(tdtChord));
}

void tToneLibrary::UpgradeIDs(tToneLibraryRemap& aRemap)
{
    for (const tToneDefinitionType lType : AllToneDefinitionTypes())
        List(lType).UpgradeIDs(aRemap.GetRemap(lType), aRemap.GetRemap(tdtChord));
}

bool tToneLibrary::LoadFromStream(tStream& aStream)
{
    const tLessonVersion lVersion = ReadSignature(aStream);
    std::uint32_t lID = 0;
    std::uint32_t lSize = 0;
    if (!OSStreamReadIDAndSize(aStream, lID, lSize))
        return false;
    // A missing header answers false, but a header with another id throws, because then there is
    // data and it is not a library.
    if (lID != cToneLibraryChunkID)
        Raise("Invalid file ID");
    LoadFromStream(aStream, lVersion);
    return true;
}

void tToneLibrary::LoadFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    // Cleared before anything is read, so a map from an earlier load cannot be taken for the
    // result of this one.
    fToneLibraryRemap.reset();
    for (const tToneDefinitionType lType : cStoredTypes) {
        tToneDefinitionType lStoredType = tdtNone;
        // The type byte is consumed here because the list's own reader starts behind it. Any other
        // type than the expected one ends the load.
        Check(OSStreamRead(aStream, lStoredType) && lStoredType == lType,
              "_ERR_tToneLibrary.LoadFromStream: Error in fileformat");
        List(lType).LoadFromStream(aStream);
    }
    if (aLessonVersion > tLessonVersion::lv63)
        return;
    // Upgrading waits until all lists are read, as the inversions need the new ids of their
    // chords. The map is kept only if some id really changed, for instance a custom chord that had
    // an id below 256.
    tToneLibraryRemap lRemap;
    UpgradeIDs(lRemap);
    if (lRemap.ContainsMapData())
        fToneLibraryRemap = std::move(lRemap);
}

std::unique_ptr<tToneLibrary> tToneLibrary::LoadCreateFromStream(tStream& aStream, tLessonVersion aLessonVersion)
{
    auto lLibrary = std::make_unique<tToneLibrary>();
    Check(lLibrary->LoadFromStream(aStream),
          "_WARNINTERNAL_tToneLibrary.LoadCreateFromStream: LoadFromStream failed LessonVersion:%s",
          cLessonVersionNames.Name(aLessonVersion));
    return lLibrary;
}

int tToneLibrary::SaveToStream(tStream& aStream)
{
    return OSStreamWriteChunk(aStream, cToneLibraryChunkID, [&] {
        for (const tToneDefinitionType lType : cStoredTypes)
            List(lType).SaveToStream(aStream);
    });
}

bool tToneLibrary::LoadFromFile(const QString& aFileName)
{
    bool lIsLoaded = false;
    // Two results are told apart: a missing file is sound but not loaded, while an exception makes
    // it unsound. Only the second resets the library.
    const bool lIsSound = Guarded("tToneLibrary.LoadFromFile: Error with file: " + aFileName, [&] {
        const std::unique_ptr<QFile> lFile = tSharedFiles::OpenForRead(aFileName);
        lIsLoaded = lFile && LoadFromStream(*lFile);
    });
    // A load that broke off may have filled some lists and not others, so all of them go back to
    // the state of a new library.
    if (!lIsSound)
        Assign(tToneLibrary());
    if (!lIsLoaded)
        UpdateNames();
    return lIsLoaded;
}

bool tToneLibrary::SaveToFile(const QString& aFileName)
{
    // The file is composed in memory first, so an error while composing it never touches the file
    // on disk. The signature is written here and not in SaveToStream, whose chunk is also used
    // without one.
    tMemoryStream lStream;
    OSStreamWrite(lStream, cFileSignature);
    SaveToStream(lStream);
    const bool lIsSaved = tSharedFiles::SaveAtomically(aFileName, lStream.data(),
                                                       "tToneLibrary.SaveToFile: Error saving to file: " + aFileName);
    // Writing a list to a stream already clears its changed flag, so after a failed save the flags
    // have to be set again.
    SetIsChanged(!lIsSaved);
    return lIsSaved;
}

} // namespace velkora
