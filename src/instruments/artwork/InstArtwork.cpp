/*
 * Loads the shared artwork and hands it to instruments by kind. Dress passes the addresses of
 * members, so instruments share one set of pictures, and the artwork has to stay in place while
 * they use it. GuitarImages2 is loaded here, but Dress does not assign it.
 */
#include "instruments/artwork/InstArtwork.h"

#include "instruments/base/InstBase.h"

namespace velkora {
namespace {

constexpr QRgb cBackgroundColor = 0xFF383838;

} // namespace

std::unique_ptr<tInstArtwork> gInstArtwork;

tInstArtwork::tInstArtwork()
    : BackgroundImage{.Stretched = true, .Color = cBackgroundColor}
    , ButtonBackground{.Color = cBackgroundColor}
    , ToneImages{.HoverColor = 0x64A0A0A0, .DragColor = 0x640000FF, .DragFontColor = 0xFFFFFFFF}
{
    GuitarImages.LoadFromAssets("AID_Guitar_");
    GuitarImages2.LoadFromAssets("AID_Guitar2_");
    GuitarImages2.StringTextColor = 0xFF000000;
    GuitarImages2.HeadColor = 0xFFEADEA4;
    PianoImages.LoadFromAssets();
    StaffImages.LoadFromAssets();
}

void tInstArtwork::Dress(tInstBase& aInstrument)
{
    aInstrument.SetBackground(&BackgroundImage);
    aInstrument.SetToneImages(&ToneImages);
    switch (aInstrument.InstrumentType()) {
    case tInstrumentType::instStaff: aInstrument.SetFrames(&StaffImages); break;
    case tInstrumentType::instPiano: aInstrument.SetFrames(&PianoImages); break;
    case tInstrumentType::instGuitar: aInstrument.SetFrames(&GuitarImages); break;
    // ButtonImages gets no picture in the constructor. Such a frame has no borders and leaves the
    // whole control as client area.
    default: aInstrument.SetBackgroundInterior(&ButtonBackground); aInstrument.SetFrames(&ButtonImages);
    }
}

} // namespace velkora
