#pragma once

// The two ways a widget comes into being. A widget that a screen's layout description places
// (InterfaceFile) applies its app look; one made in code with a frame (Code) stays plain and
// keeps only its behaviour, unless its class says otherwise.
enum class CreatedFrom {
    InterfaceFile,
    Code,
};
