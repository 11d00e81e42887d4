// Returns 1 whatever the caller does; the definition has external linkage.
int FlatValue() { return 1; }
