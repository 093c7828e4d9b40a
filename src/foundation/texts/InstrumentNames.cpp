/*
 * Turns a program number into the text that names its instrument. The names stand in the order of
 * the General MIDI programs, and a name's place in the table is its program number, so a name may
 * be reworded where it stands but not moved. The assertion holds the table at 128 entries, yet it
 * cannot notice two names that have changed places. With four names to a row, Violin opens the
 * eleventh row and so has index 40.
 */
#include "foundation/core/Lists.h"
#include "foundation/texts/Texts.h"

namespace velkora {

namespace {

// clang-format off
constexpr const char* cInstrumentNames[] = {
    "Piano 1",          "Piano 2",          "Piano 3",          "Honky-tonk",
    "E.Piano 1",        "E.Piano 2",        "Harpsichord",      "Clav.",
    "Celesta",          "Glockenspiel",     "Music Box",        "Vibraphone",
    "Marimba",          "Xylophone",        "Tubular-bell",     "Dulcimer",
    "Organ 1",          "Organ 2",          "Organ 3",          "Church Org. 1",
    "Reed Organ",       "Accordion Fr",     "Harmonica",        "Bandoneon",
    "Nylon-str.Gt.",    "Steel-str.Gt.",    "Jazz Gt.",         "Clean Gt.",
    "Muted Gt.",        "Overdrive Gt.",    "Distortion Gt.",   "Gt.Harmonics",
    "Acoustic Bs.",     "Fingered Bs.",     "Picked Bs.",       "Fretless Bs.",
    "Slap Bass 1",      "Slap Bass 2",      "Synth Bass 1",     "Synth Bass 2",
    "Violin",           "Viola",            "Cello",            "Contrabass",
    "Tremolo Str",      "PizzicatoStr",     "Harp",             "Timpani",
    "Strings",          "Slow Strings",     "Syn.Strings1",     "Syn.Strings2",
    "Choir Aahs",       "Voice Oohs",       "SynVox",           "OrchestraHit",
    "Trumpet",          "Trombone",         "Tuba",             "MutedTrumpet",
    "French Horn",      "Brass 1",          "Synth Brass1",     "Synth Brass2",
    "Soprano Sax",      "Alto Sax",         "Tenor Sax",        "Baritone Sax",
    "Oboe",             "English Horn",     "Bassoon",          "Clarinet",
    "Piccolo",          "Flute",            "Recorder",         "Pan Flute",
    "Bottle Blow",      "Shakuhachi",       "Whistle",          "Ocarina",
    "Square Wave",      "Saw Wave",         "Syn. Calliope",    "Chiffer Lead",
    "Charang",          "Solo Vox",         "5th Saw Wave",     "Bass&Lead",
    "Fantasia",         "Warm Pad",         "Polysynth",        "Space Voice",
    "Bowed Glass",      "Metal Pad",        "Halo Pad",         "Sweep Pad",
    "Ice Rain",         "Soundtrack",       "Crystal",          "Atmosphere",
    "Brightness",       "Goblin",           "Echo Drops",       "Star Theme",
    "Sitar",            "Banjo",            "Shamisen",         "Koto",
    "Kalimba",          "Bag Pipe",         "Fiddle",           "Shanai",
    "Tinkle Bell",      "Agogo",            "Steel Drums",      "Woodblock",
    "Taiko",            "Melo Tom 1",       "Synth Drum",       "Reverse Cym.",
    "Gt. FretNoise",    "Breath Noise",     "Seashore",         "Bird",
    "Telephone 1",      "Helicopter",       "Applause",         "Gun Shot",
};
// clang-format on
static_assert(std::size(cInstrumentNames) == 128);

} // namespace

// Programs come in counted from 0 and are shown counted from 1: 0 gives "1 - Piano 1", 40 gives
// "41 - Violin" and 127 gives "128 - Gun Shot".
QString tProgStr::InstrumentName(int aProgram)
{
    // A number without an entry gives an empty text, which callers can tell from a name because a
    // name is never empty here.
    if (!IsValidIndex(cInstrumentNames, aProgram))
        return {};
    // Only the number shown is raised by 1; the lookup uses the program as it came.
    return OSFormat("%d - %s", aProgram + 1, cInstrumentNames[aProgram]);
}

} // namespace velkora
