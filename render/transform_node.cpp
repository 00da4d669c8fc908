#include "render/transform_node.h"

#include <GL/gl.h>

namespace demo {

void TransformNode::render() {
    glPushMatrix();
    glTranslatef(translation.x, translation.y, translation.z);
    glRotatef(rotation.x, 1.0f, 0.0f, 0.0f);
    glRotatef(rotation.y, 0.0f, 1.0f, 0.0f);
    glRotatef(rotation.z, 0.0f, 0.0f, 1.0f);
    glScalef(scale.x, scale.y, scale.z);
    child->render();
    glPopMatrix();
}

}  // namespace demo
