#pragma once

#include "shell/ParameterTable.h"
#include "shell/QX_FloatParameterBase.h"

#include <optional>

namespace velmora
{

/** The plug-in's parameter, made from its row of the parameter table:
    real-unit texts, On/Off switches, and the two side effects of a new value
    that the audio thread relies on. */
class QX_NewFloatParameter : public QX_FloatParameterBase
{
public:
    /** What a parameter tells its processor when its value is set. */
    struct Owner
    {
        virtual ~Owner() = default;
        virtual void setPowerFadeTarget (float target) = 0;
        virtual void markParametersChanged() = 0;
    };

    QX_NewFloatParameter (Owner* owningProcessor, const ParameterSpec& spec);
    ~QX_NewFloatParameter() override;

    void setValue (float newValue) override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    /** The value typed text names; text that names none leaves the value as it is. */
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override;

    /** The normalised value typed text names: a number (sign, decimals and
        exponent allowed), then blanks and the unit if any, limited to the
        range; "On" and "Off" for switches. Empty when the text names no
        value ("abc", "", "12 apples"). */
    std::optional<float> valueForTypedText (const juce::String& text) const;

    /** The parameter's real-unit value (decibels for the gains, percent for the knobs). */
    float realValue() const { return spec.real (juce::jlimit (0.0f, 1.0f, getValue())); }

    const ParameterSpec& spec;
    Owner* owner;
};

} // namespace velmora
