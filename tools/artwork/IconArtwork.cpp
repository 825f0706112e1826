#include "Artwork.h"

namespace Artwork
{

namespace
{
constexpr int iconSize = 256;

// Colours of the launcher's dark style: the tile matches the buttons it sits beside.
const juce::Colour tileColour      { 0xFF1A1A1A };
const juce::Colour tileEdgeColour  { 0xFF4A4A4A };
const juce::Colour accentColour    { 0xFF5AC4F1 };
const juce::Colour trayColour      { 0xFFE6E6E6 };

// The tile leaves a transparent margin so the rounded corners are not clipped.
constexpr float tileInset = 8.0f;
constexpr float tileCornerRadius = 52.0f;
constexpr float tileEdgeThickness = 4.0f;

// Level bars of a waveform; the middle one becomes the arrow that drops into the tray.
constexpr float barWidth = 14.0f;
constexpr float barSpacing = 24.0f;
constexpr float waveCentreY = 88.0f;
constexpr float barHalfHeights[] = { 10.0f, 20.0f, 30.0f };

constexpr float arrowTopY = 40.0f;
constexpr float arrowHeadTopY = 130.0f;
constexpr float arrowTipY = 172.0f;
constexpr float arrowHeadHalfWidth = 26.0f;

constexpr float trayLeft = 58.0f;
constexpr float trayRight = 198.0f;
constexpr float trayTopY = 146.0f;
constexpr float trayBottomY = 200.0f;
constexpr float trayStroke = 14.0f;
constexpr float trayCornerRadius = 14.0f;

constexpr float centreX = iconSize * 0.5f;

void drawTile (juce::Graphics& g)
{
    const auto tile = juce::Rectangle<float> (0.0f, 0.0f, (float) iconSize, (float) iconSize)
                          .reduced (tileInset);
    g.setColour (tileColour);
    g.fillRoundedRectangle (tile, tileCornerRadius);

    g.setColour (tileEdgeColour);
    g.drawRoundedRectangle (tile.reduced (tileEdgeThickness * 0.5f),
                            tileCornerRadius - tileEdgeThickness * 0.5f,
                            tileEdgeThickness);
}

void fillBar (juce::Graphics& g, float x, float top, float bottom)
{
    g.fillRoundedRectangle ({ x - barWidth * 0.5f, top, barWidth, bottom - top }, barWidth * 0.5f);
}

void drawWaveform (juce::Graphics& g)
{
    g.setColour (accentColour);

    // Bars mirror each other and shrink away from the middle, like a decaying sound.
    const int barsPerSide = (int) std::size (barHalfHeights);

    for (int i = 0; i < barsPerSide; ++i)
    {
        const auto halfHeight = barHalfHeights[i];
        const auto offset = barSpacing * (float) (barsPerSide - i);

        for (auto x : { centreX - offset, centreX + offset })
            fillBar (g, x, waveCentreY - halfHeight, waveCentreY + halfHeight);
    }
}

void drawArrow (juce::Graphics& g)
{
    g.setColour (accentColour);

    // The shaft overlaps the head a little so no seam shows between them.
    fillBar (g, centreX, arrowTopY, arrowHeadTopY + barWidth);

    juce::Path head;
    head.addTriangle (centreX - arrowHeadHalfWidth, arrowHeadTopY,
                      centreX + arrowHeadHalfWidth, arrowHeadTopY,
                      centreX, arrowTipY);
    g.fillPath (head);
}

void drawTray (juce::Graphics& g)
{
    juce::Path tray;
    tray.startNewSubPath (trayLeft, trayTopY);
    tray.lineTo (trayLeft, trayBottomY);
    tray.lineTo (trayRight, trayBottomY);
    tray.lineTo (trayRight, trayTopY);

    g.setColour (trayColour);
    g.strokePath (tray.createPathWithRoundedCorners (trayCornerRadius),
                  juce::PathStrokeType (trayStroke, juce::PathStrokeType::curved,
                                        juce::PathStrokeType::rounded));
}
}

juce::Image drawIcon()
{
    juce::Image image (juce::Image::ARGB, iconSize, iconSize, true);
    juce::Graphics g (image);

    drawTile (g);
    drawWaveform (g);
    drawTray (g);
    drawArrow (g);
    return image;
}

} // namespace Artwork
