/*
 * Draws one frame from clear to present. Enabled drawables are gathered and sorted, the leading
 * ones that depend only on the camera go into a picture the renderer may keep under a hash key,
 * and the rest are drawn over it one by one. Layers are ended wherever the order changes, and the
 * elapsed time is stored in two parts for later reading.
 */
#include "engine/render/RenderPass.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// FNV-1a over raw bytes: the kept layer's key.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}

uint64_t CameraKey(const Camera& cam, int w, int h) {
    uint64_t key = 14695981039346656037ull;
    Mix(key, &cam.position, sizeof cam.position);
    Mix(key, &cam.target, sizeof cam.target);
    Mix(key, &cam.fieldOfView, sizeof cam.fieldOfView);
    Mix(key, &cam.nearClip, sizeof cam.nearClip);
    Mix(key, &cam.farClip, sizeof cam.farClip);
    Mix(key, &cam.background, sizeof cam.background);
    Mix(key, &w, sizeof w);
    Mix(key, &h, sizeof h);
    return key;
}

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace

std::vector<Drawable*> RenderPass::Collect() {
    std::vector<Drawable*> all = FindObjectsOfType<Drawable>();
    std::erase_if(all, [](Drawable* d) { return !d->enabled(); });
    std::sort(all.begin(), all.end(), [](const Drawable* a, const Drawable* b) {
        // std::sort may swap equal elements, so the serial breaks ties; otherwise overlapping
        // drawables of one order could trade places between frames.
        return a->order != b->order ? a->order < b->order : a->serial() < b->serial();
    });
    return all;
}

void RenderPass::Render(Renderer& r) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // Without a camera in the scene, draw through a default one so screen-space work still shows.
    static Camera fallback;
    Camera& cam = Camera::main ? *Camera::main : fallback;
    // Set before any Draw, so projection follows a resized window; the same size goes into the key
    // below.
    cam.viewport = {static_cast<float>(r.width()), static_cast<float>(r.height())};
    r.BeginFrame(cam.background);
    const std::vector<Drawable*> all = Collect();

    // The leading drawables that depend only on the camera: one kept picture.
    size_t kept = 0;
    uint64_t key = CameraKey(cam, r.width(), r.height());
    // Stops at the first drawable that is not sameForCamera, because the kept picture lies under
    // all that follows: flags true, true, false, true give kept = 2, and the fourth is drawn
    // afresh.
    while (kept < all.size() && all[kept]->sameForCamera) {
        const uint64_t id[2] = {all[kept]->serial(), all[kept]->pictureVersion};
        Mix(key, id, sizeof id);
        ++kept;
    }
    if (kept > 0) {
        if (r.BeginKeptLayer(key)) {
            for (size_t i = 0; i < kept; ++i) all[i]->Draw(r, cam);
            r.EndKeptLayer();
        }
    }
    double interfaceUs = 0;
    for (size_t i = kept; i < all.size(); ++i) {
        // A run of one order shares its layers; the next order draws over all of them.
        if (i > kept && all[i]->order != all[i - 1]->order) r.EndLayers();
        if (!all[i]->interfaceLayer) {
            all[i]->Draw(r, cam);
            continue;
        }
        const auto t0 = Clock::now();
        all[i]->Draw(r, cam);
        interfaceUs += Micros(t0, Clock::now());
    }
    // No order change follows the last run, so it is ended here, before EndFrame presents.
    r.EndLayers();
    r.EndFrame();
    last_.interfaceUs = interfaceUs;
    // Triangles an interface drawable leaves in a layer are timed here if they are only drawn at
    // EndLayers.
    last_.drawUs = Micros(start, Clock::now()) - interfaceUs;
}

}  // namespace engine
