#pragma once
// Parameter types of tasks that are not plain values: a physics layer mask. (Shared variables
// are in shared_variable.h; references to other tasks of the tree are plain pointers, T* or
// std::vector<T*>, set before any task awakes.)

namespace eng::bt {

// Bit n for layer n. A tree file gives a number or a list of layer names.
struct LayerMask {
  int value = 0;
};

}  // namespace eng::bt
