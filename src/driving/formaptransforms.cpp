#include "driving/formaptransforms.hpp"

void Formaptransforms::on_create() {
    newinstance = this;
}

void Formaptransforms::on_destroy() {
    if (newinstance == this) newinstance = nullptr;
}
