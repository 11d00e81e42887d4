// Returns 1 from a plain external function that holds no state.
int TreeValue() { return 1; }
