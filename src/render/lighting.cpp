/*
 * Places light 0 and sets the model's front and back material for fixed-function lighting.
 * lightPosition only computes a position from the camera; setLight and the two material functions
 * change GL state. Both material functions take their source from modelMaterial, which also
 * switches colour material. When the settings' material is not used, the current colour therefore
 * drives ambient and diffuse.
 */
#include "render/lighting.h"

#include <GL/gl.h>

namespace faltrix {

LightPosition lightPosition(const OglView& camera, const FrameSetup& frame,
                            const ViewSettings& settings, double axisLength) {
  const Vec3& d = camera.viewDir();
  // Sideways offset, zero for a headlight. Example: axisLength 2 and eyeDistance 30 give 0.4 × (20
  // + 30) = 20 model units.
  const double aside = settings.headlight ? 0.0 : 0.4 * (10 * axisLength + camera.eyeDistance());
  const Vec3& up = camera.up();
  const Vec3& right = camera.right();
  // w = 1 makes light 0 a positional light rather than a directional one.
  LightPosition light{0, 0, 0, 1.0f};
  for (int i = 0; i < 3; ++i)
    light[i] = float(frame.eye[i] - 10 * axisLength * d[i] + aside * (up[i] - right[i]));
  return light;
}

void setLight(const LightPosition& position, const LightRecord& light) {
  glLightfv(GL_LIGHT0, GL_POSITION, position.data());
  glLightfv(GL_LIGHT0, GL_AMBIENT, light.ambient.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, light.diffuse.data());
  glLightfv(GL_LIGHT0, GL_SPECULAR, light.specular.data());
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}

namespace {

// The colour source of the model's material: the settings' material, or the current colour.
const MaterialRecord& modelMaterial(const ViewSettings& settings, bool useMaterial) {
  // Static, so the reference returned for the default case stays valid after the call.
  static const MaterialRecord standard{};
  const bool own = settings.materialActive && useMaterial;
  if (own) {
    glDisable(GL_COLOR_MATERIAL);
  } else {
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
  }
  return own ? settings.material : standard;
}

void setBackEmission(float level) {
  const float backEmission[4] = {level, level, level, 0.0f};
  glMaterialfv(GL_BACK, GL_EMISSION, backEmission);
}

}  // namespace

void applyMaterial(const ViewSettings& settings, bool useMaterial) {
  const MaterialRecord& m = modelMaterial(settings, useMaterial);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, m.shininess);
  // Only front faces take the material's emission. Back faces get the settings' grey level through
  // setBackEmission, so the two sides can be told apart.
  glMaterialfv(GL_FRONT, GL_EMISSION, m.emission.data());
  setBackEmission(settings.backfaceOffset);
}

void applyTranslucentMaterial(const ViewSettings& settings) {
  const MaterialRecord& m = modelMaterial(settings, true);
  const auto halved = [](const std::array<float, 4>& c) {
    // Alpha is kept; only the colour channels are halved.
    return std::array<float, 4>{c[0] * 0.5f, c[1] * 0.5f, c[2] * 0.5f, c[3]};
  };
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, halved(m.ambient).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, halved(m.diffuse).data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, halved(m.specular).data());
  glMaterialfv(GL_FRONT, GL_EMISSION, m.emission.data());
  // Three times the usual back emission. Example: backfaceOffset 0.1 gives 0.3 on each channel.
  setBackEmission(settings.backfaceOffset * 3.0f);
}

}  // namespace faltrix
