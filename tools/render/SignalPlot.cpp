/*
 * Draws a 1400 by 900 picture of a render and writes it as a PNG. It shows a title, a colour key,
 * the input and output waveforms as one min/max bar per pixel column, and both long-term spectra
 * on a shared grid with log-frequency and dB axes. write clears the image, lays out the three
 * panels, calls drawWaveform once per signal and drawSpectra once, and returns what the PNG
 * encoder reports. The colours are fixed in the anonymous namespace.
 */
#include "render/SignalPlot.h"

namespace velmora
{

namespace
{
constexpr int fftSize = SignalSummary::fftSize;
const juce::Colour background { 0xFF22201E };
const juce::Colour cream { 0xFFF0E9DE };
const juce::Colour inputColour { 0xFF8FB3C9 };
const juce::Colour outputColour { 0xFFE0703A };
} // namespace

void SignalPlot::drawWaveform (juce::Graphics& g, juce::Rectangle<float> area, const SignalSummary& signal, juce::Colour colour)
{
    const float mid = area.getCentreY();
    const float halfHeight = area.getHeight() * 0.5f;
    const auto& columns = signal.columns();

    g.setColour (colour);
    // Stops at the panel width or the column count, whichever is smaller, because each column
    // takes one pixel.
    for (size_t x = 0; x < columns.size() && (float) x < area.getWidth(); ++x)
    {
        // The column's highest sample gives the top, since screen y grows downward. Values are
        // clipped to ±1 to stay inside the panel. For a range of [-0.5, 0.25] in a 170 px panel,
        // halfHeight is 85, so the bar runs from mid - 21.25 to mid + 42.5.
        const float top = mid - juce::jlimit (-1.0f, 1.0f, columns[x].getEnd()) * halfHeight;
        const float bottom = mid - juce::jlimit (-1.0f, 1.0f, columns[x].getStart()) * halfHeight;
        // A column with no spread still gets a bar one pixel high.
        g.fillRect (area.getX() + (float) x, top, 1.0f, std::max (1.0f, bottom - top));
    }
}

void SignalPlot::drawSpectra (juce::Graphics& g, juce::Rectangle<float> area, const std::vector<float>& in,
                              const std::vector<float>& out, double sampleRate)
{
    // The upper edge is the Nyquist frequency capped at 20 kHz. At 32000 Hz it becomes 16000 Hz,
    // so the 20k grid line below is skipped.
    const double lowHz = 20.0, highHz = std::min (20000.0, sampleRate / 2.0);
    const float topDb = 0.0f, bottomDb = -120.0f;
    // Log mapping with 20 Hz at the left edge and highHz at the right. With highHz at 20000, 200
    // Hz sits at log(10)/log(1000), a third of the width.
    auto xFor = [&] (double hz) { return area.getX() + area.getWidth() * (float) (std::log (hz / lowHz) / std::log (highHz / lowHz)); };
    // dB values are clamped to [-120, 0], with 0 at the top, so -60 dB lands at half height.
    auto yFor = [&] (float db) { return area.getY() + area.getHeight() * (topDb - juce::jlimit (bottomDb, topDb, db)) / (topDb - bottomDb); };

    g.setFont (13.0f);
    for (double hz : { 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
    {
        if (hz > highHz)
            continue;
        g.setColour (cream.withAlpha (0.12f));
        g.drawVerticalLine ((int) xFor (hz), area.getY(), area.getBottom());
        g.setColour (cream.withAlpha (0.6f));
        g.drawText (hz >= 1000.0 ? juce::String (hz / 1000.0) + "k" : juce::String ((int) hz),
                    juce::Rectangle<float> (xFor (hz) - 20.0f, area.getBottom() + 2.0f, 40.0f, 16.0f), juce::Justification::centred);
    }
    // Seven lines, from 0 down to -120 dB in 20 dB steps.
    for (float db = topDb; db >= bottomDb; db -= 20.0f)
    {
        g.setColour (cream.withAlpha (0.12f));
        g.drawHorizontalLine ((int) yFor (db), area.getX(), area.getRight());
        g.setColour (cream.withAlpha (0.6f));
        g.drawText (juce::String ((int) db) + " dB", juce::Rectangle<float> (area.getX() - 58.0f, yFor (db) - 8.0f, 54.0f, 16.0f),
                    juce::Justification::centredRight);
    }

    auto pathFor = [&] (const std::vector<float>& db)
    {
        juce::Path path;
        bool started = false;
        // Starts at bin 1, because the DC bin sits at 0 Hz and cannot be placed on a log axis.
        for (size_t k = 1; k < db.size(); ++k)
        {
            // Bin k lies at k times sampleRate / fftSize. At 48000 Hz the bins are about 5.86 Hz
            // apart, so bins 1 to 3 fall below 20 Hz and are skipped.
            const double hz = k * sampleRate / fftSize;
            if (hz < lowHz || hz > highHz)
                continue;
            const juce::Point<float> p (xFor (hz), yFor (db[k]));
            // The first in-range point starts the sub-path and every later point extends it.
            started ? path.lineTo (p) : path.startNewSubPath (p);
            started = true;
        }
        return path;
    };

    g.setColour (inputColour);
    g.strokePath (pathFor (in), juce::PathStrokeType (1.2f));
    g.setColour (outputColour);
    // The output is stroked after the input, so it lies on top where they overlap.
    g.strokePath (pathFor (out), juce::PathStrokeType (1.2f));
}

bool SignalPlot::write (juce::OutputStream& stream, const SignalSummary& input, const SignalSummary& output,
                        double sampleRate, const juce::String& title)
{
    // The panels are 1280 px wide, matching waveformColumns, so each summary column maps to one
    // pixel.
    juce::Image image (juce::Image::RGB, 1400, 900, true);
    juce::Graphics g (image);
    g.fillAll (background);

    g.setColour (cream);
    g.setFont (juce::Font (24.0f, juce::Font::bold));
    g.drawText (title, 40, 16, 1320, 32, juce::Justification::centredLeft);
    g.setFont (15.0f);
    g.setColour (inputColour);
    g.drawText ("input", 40, 52, 100, 20, juce::Justification::centredLeft);
    g.setColour (outputColour);
    g.drawText ("output", 120, 52, 100, 20, juce::Justification::centredLeft);

    const juce::Rectangle<float> inputWave (80.0f, 90.0f, 1280.0f, 170.0f);
    const juce::Rectangle<float> outputWave (80.0f, 280.0f, 1280.0f, 170.0f);
    const juce::Rectangle<float> spectrum (80.0f, 490.0f, 1280.0f, 370.0f);

    for (auto area : { inputWave, outputWave, spectrum })
    {
        g.setColour (juce::Colours::black.withAlpha (0.25f));
        g.fillRect (area);
    }

    drawWaveform (g, inputWave, input, inputColour);
    drawWaveform (g, outputWave, output, outputColour);
    drawSpectra (g, spectrum, input.spectrumDb(), output.spectrumDb(), sampleRate);

    juce::PNGImageFormat png;
    return png.writeImageToStream (image, stream);
}

} // namespace velmora
