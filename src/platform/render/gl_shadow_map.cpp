#include "platform/render/gl_shadow_map.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

int GlShadowMap::resolution_for(glm::ivec2 view) {
    constexpr int wide = 1280;
    return std::clamp((resolution * view.x + wide - 1) / wide, resolution / 2, resolution);
}

bool GlShadowMap::create(std::string& error, int size) {
    size_ = 0;
    depth_ = make_gl_texture();
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    // Sixteen bits split the light's 100 m of reach into 1.5 mm steps, a hundredth of the
    // smallest bias, and the map takes half the memory of 24 bits (kept as 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    // Linear comparison gives each tap a 2 x 2 blend for free, so edges come out soft.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    GlFramebuffer framebuffer(fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    framebuffer_ = std::move(framebuffer);
    size_ = size;
    return true;
}

void GlShadowMap::aim(const glm::vec3& focus, const glm::vec3& direction, float half_extent) {
    const glm::vec3 dir = glm::normalize(direction);
    const float reach = 2.0f * half_extent + 40.0f;
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(focus - dir * reach * 0.5f, focus, up);
    // Snapped to whole texels, so the shadows of still things hold still as the view moves.
    const float texel = 2.0f * half_extent / static_cast<float>(size_);
    const glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    view[3].x -= std::fmod(origin.x, texel);
    view[3].y -= std::fmod(origin.y, texel);
    const glm::mat4 projection =
        glm::orthoLH_NO(-half_extent, half_extent, -half_extent, half_extent, 0.0f, reach);
    light_view_projection_ = projection * view;
}

void GlShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The outermost texels stay clear, so a lookup beyond the map (clamped to its edge)
    // reads as sunlit without a test in the scene's shader.
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size_ - 2, size_ - 2);
}

void GlShadowMap::end() const {
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
