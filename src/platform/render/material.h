// A shader and its named values (colours, floats, textures, cubemaps), shared by the renderers
// that draw with it: a change shows on every one of them.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zr {

enum class MaterialPropertyType { Float, Color, Texture, Cubemap };

struct MaterialProperty {
  std::string name;  // as the shader names it: "_Color", "_MainTex", "_Cube"
  MaterialPropertyType type = MaterialPropertyType::Float;
  float value = 0.0f;
  glm::vec4 color{0.0f};
  std::string texture;  // texture or cubemap asset name; empty: none bound
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};
};

// Each name holds one kind of value; setting another kind replaces it. Reading a missing name,
// or one of another kind, gives the default: 0, transparent black, no texture, offset 0, scale 1.
class Material {
 public:
  Material() = default;
  explicit Material(std::string shader) : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader) { shader_ = std::move(shader); }

  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetColor(std::string_view name, const glm::vec4& color);
  glm::vec4 GetColor(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texture);
  const std::string& GetTexture(std::string_view name) const;
  void SetCubemap(std::string_view name, std::string cubemap);
  const std::string& GetCubemap(std::string_view name) const;
  // Offset and scale of a texture property's coordinates (scrolling, tiling). Setting them on a
  // name with no texture yet makes it a texture property with none bound.
  void SetTextureOffset(std::string_view name, const glm::vec2& offset);
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const glm::vec2& scale);
  glm::vec2 GetTextureScale(std::string_view name) const;

  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  // In the order they were first set.
  const std::vector<MaterialProperty>& properties() const { return properties_; }

 private:
  const MaterialProperty* Find(std::string_view name) const;
  const MaterialProperty* Find(std::string_view name, MaterialPropertyType type) const;
  // The property of that name, made that kind (reset to its defaults) if it was another.
  MaterialProperty& Slot(std::string_view name, MaterialPropertyType type);
  MaterialProperty& TextureSlot(std::string_view name);

  std::string shader_;
  std::vector<MaterialProperty> properties_;
};

}  // namespace zr
