#pragma once
// The registration table of every effect and logic class the tool tables may name.

class RuntimeFactory;

// Registers each class under its exact class name, in the table's order. RuntimeFactory calls it
// once, when the registry is first used.
void registerRuntimeClasses(RuntimeFactory& factory);
