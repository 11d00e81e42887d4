// Returns 1; the distinct name lets it link beside TreeValue.
int FeatureValue() { return 1; }
