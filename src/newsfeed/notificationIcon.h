#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora
{

/** The red badge on the news bell with the number of unread items; shows
    nothing for zero. */
class notificationIcon : public juce::Component
{
public:
    notificationIcon();

    void setNumber (int newNumber);
    int getNumber() const noexcept { return number; }

    void paint (juce::Graphics& g) override;

private:
    int number = 0;
};

} // namespace velmora
