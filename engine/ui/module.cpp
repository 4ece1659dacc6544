// module ui
