"""The steps that make packaged assets from their sources; `package.build` runs them all."""
