#include "render/RenderSandbox.h"

#include "settings/QX_PluginSettings.h"

#include <cstdlib>

namespace velmora
{

RenderSandbox::RenderSandbox()
{
    const auto data = folder.getFile();
    if (! data.createDirectory())
        return;

    // The plug-in finds its folders through the user's data folder setting.
    setenv ("XDG_DATA_HOME", data.getFullPathName().toRawUTF8(), 1);

    QX_PluginSettings settings;
    settings.loadSettings();
    settings.newsfeedDisabled = true;
    settings.saveSettings();
    ready = settings.settingsFileToSave().existsAsFile();
}

RenderSandbox::~RenderSandbox()
{
    folder.getFile().deleteRecursively();
}

} // namespace velmora
