#include "render/RenderSandbox.h"

#include "settings/CommonDocumentsFolder.h"
#include "settings/QX_PluginSettings.h"

namespace velmora
{

RenderSandbox::RenderSandbox()
{
    const auto data = folder.getFile();
    if (! data.createDirectory())
        return;

    // The plug-in finds its folders through the environment it runs in.
    if (! CommonDocumentsFolder::redirectTo (data))
        return;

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
