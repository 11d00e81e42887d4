// Returns the constant 1 under a name distinct from FlatValue's.
int SubValue() { return 1; }
