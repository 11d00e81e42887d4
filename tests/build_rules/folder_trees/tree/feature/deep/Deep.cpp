// Returns 1 and, like FeatureValue, depends on no header.
int DeepValue() { return 1; }
