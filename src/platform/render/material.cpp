/*
 * Stores a material's values in a flat list searched by name, one entry per name. Setters go
 * through Slot, which finds, retypes or appends the entry; getters go through Find and fall back
 * to a default without adding anything. Textures and cubemaps share the same texture, offset and
 * scale fields, told apart by type.
 */
#include "platform/render/material.h"

namespace zr {
namespace {

// Outlives every call, so the texture getters can return a reference even when nothing matches.
const std::string kNoTexture;

bool IsTextureType(MaterialPropertyType type) {
  return type == MaterialPropertyType::Texture || type == MaterialPropertyType::Cubemap;
}

MaterialProperty Fresh(std::string_view name, MaterialPropertyType type) {
  MaterialProperty p;
  p.name = std::string(name);
  p.type = type;
  return p;
}

}  // namespace

const MaterialProperty* Material::Find(std::string_view name) const {
  for (const MaterialProperty& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

const MaterialProperty* Material::Find(std::string_view name, MaterialPropertyType type) const {
  const MaterialProperty* p = Find(name);
  return p && p->type == type ? p : nullptr;
}

// The reference points into properties_, so it must be used before another property is added,
// which may move the list.
MaterialProperty& Material::Slot(std::string_view name, MaterialPropertyType type) {
  for (MaterialProperty& p : properties_) {
    if (p.name != name) continue;
    // The entry keeps its place in the list but loses its old value, offset and scale.
    if (p.type != type) p = Fresh(name, type);
    return p;
  }
  properties_.push_back(Fresh(name, type));
  return properties_.back();
}

MaterialProperty& Material::TextureSlot(std::string_view name) {
  const MaterialProperty* p = Find(name);
  // An existing cubemap stays a cubemap, so setting its offset keeps its asset name. A float or
  // colour of this name is replaced by an empty texture property.
  return Slot(name, p && IsTextureType(p->type) ? p->type : MaterialPropertyType::Texture);
}

void Material::SetFloat(std::string_view name, float value) { Slot(name, MaterialPropertyType::Float).value = value; }

float Material::GetFloat(std::string_view name) const {
  const MaterialProperty* p = Find(name, MaterialPropertyType::Float);
  return p ? p->value : 0.0f;
}

void Material::SetColor(std::string_view name, const glm::vec4& color) {
  Slot(name, MaterialPropertyType::Color).color = color;
}

glm::vec4 Material::GetColor(std::string_view name) const {
  const MaterialProperty* p = Find(name, MaterialPropertyType::Color);
  return p ? p->color : glm::vec4(0.0f);
}

void Material::SetTexture(std::string_view name, std::string texture) {
  // An offset or scale set earlier on a texture survives a new asset name; one set on a cubemap is
  // reset by the change of type.
  MaterialProperty& p = Slot(name, MaterialPropertyType::Texture);
  p.texture = std::move(texture);
}

const std::string& Material::GetTexture(std::string_view name) const {
  const MaterialProperty* p = Find(name, MaterialPropertyType::Texture);
  return p ? p->texture : kNoTexture;
}

void Material::SetCubemap(std::string_view name, std::string cubemap) {
  MaterialProperty& p = Slot(name, MaterialPropertyType::Cubemap);
  p.texture = std::move(cubemap);
}

const std::string& Material::GetCubemap(std::string_view name) const {
  const MaterialProperty* p = Find(name, MaterialPropertyType::Cubemap);
  return p ? p->texture : kNoTexture;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& offset) { TextureSlot(name).offset = offset; }

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  const MaterialProperty* p = Find(name);
  return p && IsTextureType(p->type) ? p->offset : glm::vec2(0.0f);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& scale) { TextureSlot(name).scale = scale; }

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  const MaterialProperty* p = Find(name);
  // The default is 1, not 0, so multiplying coordinates by it leaves them unchanged.
  return p && IsTextureType(p->type) ? p->scale : glm::vec2(1.0f);
}

}  // namespace zr
