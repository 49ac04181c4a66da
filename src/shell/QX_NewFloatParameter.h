#pragma once

#include "shell/QX_FloatParameterBase.h"
#include "shell/ParameterTable.h"

namespace velmora
{

/** The plug-in's parameter: real-unit texts, On/Off switches, and the two
    side effects of a new value that the audio thread relies on. */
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
    float getValueForText (const juce::String& text) const override;
    bool isMetaParameter() const override;

    Owner* owner;
    const ParameterSpec spec;

private:
    bool isSwitch() const;
    bool isPower;
    bool isHQ;
};

} // namespace velmora
