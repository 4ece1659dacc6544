// module physics
