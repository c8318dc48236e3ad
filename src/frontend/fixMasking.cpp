#include "frontend/fixMasking.h"

#include "platform/core/GameObject.h"
#include "platform/media/Material.h"
#include "platform/ui/Image.h"

namespace drovan {

void fixMasking::start() {
  Image* image = getComponent<Image>();
  if (!image) return;
  // The image's own copy: a material shared with other images must not change under them.
  MaterialPtr m = image->material ? std::make_shared<Material>(*image->material)
                                  : Material::create("fixMasking", "UI");
  m->setInt("_StencilComp", kInsideMask);
  image->material = std::move(m);
}

}  // namespace drovan
