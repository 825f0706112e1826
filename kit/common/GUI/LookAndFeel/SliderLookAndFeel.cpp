/*
 * Paints linear and rotary sliders and builds the step buttons and value text box that JUCE asks a
 * look for. The drawing methods work from the bounds and slider passed in and keep nothing between
 * calls. Graphics holds one current colour, so fills come first and the ink is switched just
 * before the outline, ticks or marker that needs it. The linear thumb takes its proportions from
 * getSliderThumbRadius, while the rotary ticks and pointer are upright lines turned into place.
 */
#include "SliderLookAndFeel.h"

namespace Tarvel
{

namespace
{
const juce::Colour trackColour { juce::Colours::black };
const juce::Colour thumbFillColour { 0xff1a1a1a };
const juce::Colour knobFillColour { 0xff1a1a1a };

constexpr float knobLineThickness = 2.5f;
constexpr float knobTickLength = 3.0f;
constexpr float minimumTextBoxFontHeight = 15.0f;
constexpr float textBoxFontHorizontalScale = 0.9f;

bool isBarStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearBar || style == juce::Slider::LinearBarVertical;
}

// Goes to end and back to start as a closed subpath, so a stroke follows a loop with no open ends.
juce::Path closedLine (juce::Point<float> start, juce::Point<float> end)
{
    juce::Path path;
    path.startNewSubPath (start);
    path.lineTo (end);
    path.closeSubPath();
    return path;
}

juce::PathStrokeType inkStroke (float thickness)
{
    return { thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded };
}
}

SliderLookAndFeel::SliderLookAndFeel() = default;

SliderLookAndFeel::~SliderLookAndFeel() = default;

void SliderLookAndFeel::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                    float, float, float,
                                                    const juce::Slider::SliderStyle, juce::Slider& slider)
{
    // A 4-pixel bar overhanging the slider's range by 2 pixels at each end.
    g.setColour (trackColour);

    if (slider.isHorizontal())
        g.fillRect (x - 2, y + height / 2 - 2, width + 4, 4);
    else
        g.fillRect (x + width / 2 - 2, y - 2, 4, height + 4);
}

void SliderLookAndFeel::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                               float sliderPos, float, float,
                                               const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto radius = getSliderThumbRadius (slider);
    const auto lineWeight = juce::jmax (0.2f * (float) radius, 1.0f);
    const auto innerRadius = (float) radius - lineWeight;
    const auto longSide = 2.8f * innerRadius;
    const auto shortSide = 2.0f * innerRadius;
    const auto overhang = 0.3f * innerRadius;

    juce::Rectangle<float> thumb;
    juce::Line<float> marker;

    // Any other style gets the horizontal layout. In both, sliderPos is the thumb's centre along
    // its travel and the long side lies across that travel.
    if (style == juce::Slider::LinearVertical)
    {
        thumb = { (float) x + ((float) width - longSide) * 0.5f, sliderPos - innerRadius, longSide, shortSide };
        marker = { thumb.getX() - overhang, sliderPos, thumb.getRight() + overhang, sliderPos };
    }
    else
    {
        thumb = { sliderPos - innerRadius, (float) y + ((float) height - longSide) * 0.5f, shortSide, longSide };
        marker = { sliderPos, thumb.getY() - overhang, sliderPos, thumb.getBottom() + overhang };
    }

    g.setColour (thumbFillColour);
    g.fillRect (thumb);

    getColourSet (outlineInk)->apply (false, &slider, g, 1.0f);
    g.drawRoundedRectangle (thumb, 0.25f * lineWeight, lineWeight);

    // Small thumbs have no room for the marker.
    if (radius < 7)
        return;

    getColourSet (standardInk)->apply (true, &slider, g, 1.0f);
    g.strokePath (closedLine (marker.getStart(), marker.getEnd()), inkStroke (lineWeight));
}

int SliderLookAndFeel::getSliderThumbRadius (juce::Slider& slider)
{
    // A fifth of the width in whole pixels, but at least 6: a width of 50 gives 10 and 34 gives 6,
    // so the thumb's marker appears from a width of 35.
    return juce::jmax (6, slider.getWidth() / 5);
}

void SliderLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height,
                                          float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle,
                                          juce::Slider& slider)
{
    // The 3.5 pixels taken off leave room for the ticks, which start on the knob's edge and run 3
    // pixels outwards: in a 50 by 50 area the radius is 21.5 and the ticks end 24.5 from the
    // centre.
    const auto radius = (float) juce::jmin (width / 2, height / 2) - 3.5f;
    const juce::Point<float> centre ((float) x + (float) width * 0.5f, (float) y + (float) height * 0.5f);
    const auto knob = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);

    g.setColour (knobFillColour);
    g.fillEllipse (knob);

    getColourSet (outlineInk)->apply (false, &slider, g, 1.0f);
    g.drawEllipse (knob, knobLineThickness);

    const auto rotatedAboutCentre = [centre] (float angle)
    {
        return juce::AffineTransform::rotation (angle, centre.x, centre.y);
    };

    // Built pointing straight up because JUCE measures rotary angles clockwise from twelve
    // o'clock, so rotating by the slider's own angle puts it in place.
    const auto rangeTick = closedLine ({ centre.x, centre.y - radius }, { centre.x, centre.y - radius - knobTickLength });
    g.strokePath (rangeTick, inkStroke (knobLineThickness), rotatedAboutCentre (rotaryStartAngle));
    g.strokePath (rangeTick, inkStroke (knobLineThickness), rotatedAboutCentre (rotaryEndAngle));

    // Linear between the two ends: with a range from 1 to 5 radians, a proportion of 0.25 points
    // at 2.
    const auto pointerAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    getColourSet (standardInk)->apply (true, &slider, g, 1.0f);
    g.strokePath (closedLine (centre, { centre.x, centre.y - radius - knobTickLength }),
                  inkStroke (knobLineThickness), rotatedAboutCentre (pointerAngle));
}

juce::Button* SliderLookAndFeel::createSliderButton (juce::Slider&, bool isIncrement)
{
    // The caller takes ownership of the button; the empty string is its tooltip.
    return new juce::TextButton (isIncrement ? "+" : "-", juce::String());
}

juce::Label* SliderLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds the label, so the colours and font below must be set afterwards to
    // replace its choices.
    auto* label = DefaultLookAndFeel::createSliderTextBox (slider);
    const auto barStyle = isBarStyle (slider.getSliderStyle());

    // A bar shows its value through the editor only.
    if (barStyle)
        label->setColour (juce::Label::textColourId, juce::Colours::transparentBlack);

    label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label->setColour (juce::TextEditor::backgroundColourId, slider.findColour (juce::Slider::backgroundColourId));
    label->setColour (juce::TextEditor::highlightedTextColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    label->setColour (juce::CaretComponent::caretColourId, slider.findColour (juce::Slider::textBoxTextColourId));

    // A text box 20 high gets a font height of 18, while one 16 high would get 14.4 and is raised
    // to 15. A bar starts from the slider's whole height instead.
    const auto fontHeight = barStyle ? (float) slider.getHeight() : 0.9f * (float) slider.getTextBoxHeight();
    label->setFont (juce::Font (juce::jmax (fontHeight, minimumTextBoxFontHeight))
                        .withHorizontalScale (textBoxFontHorizontalScale));

    return label;
}

} // namespace Tarvel
