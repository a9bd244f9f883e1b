#include "engine/render/RenderPass.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace engine {

std::vector<Drawable*> RenderPass::Collect() {
    std::vector<Drawable*> all = FindObjectsOfType<Drawable>();
    std::erase_if(all, [](Drawable* d) { return !d->enabled(); });
    std::sort(all.begin(), all.end(), [](const Drawable* a, const Drawable* b) {
        return a->order != b->order ? a->order < b->order : a->serial() < b->serial();
    });
    return all;
}

void RenderPass::Render(Renderer& r) {
    // Without a camera in the scene, draw through a default one so screen-space work still shows.
    static Camera fallback;
    Camera& cam = Camera::main ? *Camera::main : fallback;
    cam.viewport = {static_cast<float>(r.width()), static_cast<float>(r.height())};
    r.BeginFrame(cam.background);
    for (Drawable* d : Collect()) d->Draw(r, cam);
    r.EndFrame();
}

}  // namespace engine
